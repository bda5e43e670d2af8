#pragma once
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/time/Screen.h"
#include "game/core/DataContainer.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/BuildStaff.h"
#include "tests/support/FirstLine.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The factory's first line as the scene builds it from the authored tuning, with its
// sales floor and its two workers, and nobody at the joystick. Stored worker levels
// set before Build() are the ones the workers start with.
class StaffFixture : public GameFixture {
protected:
    StaffFixture()
    {
        engine::Screen::SetSize(1280, 720);
        engine::Random::Seed(11);
    }
    ~StaffFixture() override
    {
        app.Quit();
        General::WalletManager::Clear();
    }

    void Build()
    {
        engine::Scene::BuildScope build(scene());
        FirstLine first = FirstLine::Build(scene());
        spot = first.spot;
        data = first.data;
        line = first.line;
        cars = first.cars;
        sales = first.sales;
        staff = Scenes::BuildAreaStaff(scene(), spot, line, *cars.lift, *data->staffDatas.at(0));
        manager = &Scenes::BuildStaffManager(scene(), {staff});
    }

    static void StoreLevels(int speed, int capacity, int count)
    {
        engine::Prefs::SetInt("StaffSpeedLevel", speed);
        engine::Prefs::SetInt("StaffCapacityLevel", capacity);
        engine::Prefs::SetInt("StaffCountLevel", count);
    }

    Scenes::LineSpot spot;
    General::DataContainer* data = nullptr;
    Scenes::ProductionLineParts line;
    Scenes::AssemblyParts cars;
    Scenes::SalesParts sales;
    Scenes::AreaStaffParts staff;
    Ai::StaffManager* manager = nullptr;
};

}  // namespace testing_support
