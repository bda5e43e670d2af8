/*
 * Builds the scene objects behind the tutorial and gathers them in one manager: a shared arrow, a
 * hint bubble and a close-up camera for the steps that ask for them, and a hand image on the
 * canvas. BuildTutorial turns each plan into an IndicatorInfo whose id is its place in the list,
 * so the order of the plans is the numbering. Arrow, bubbles and cameras start inactive and reach
 * the manager as pointers, and the manager itself is handed to the data container at the end.
 */
#include "game/scene/factory/BuildTutorial.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/scene/factory/BuildCamera.h"
#include "game/scene/kit/Models.h"
#include "game/tutorial/HandTutorial.h"
#include "game/tutorial/IndicatorCompleterEvents.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/tutorial/OrderSelector.h"
#include "names/FactoryNames.h"

namespace Scenes {

namespace {
engine::GameObject& HintPanel(engine::Scene& scene, engine::Canvas& canvas, int id, const std::string& hint)
{
    auto& rect = scene.CreateObject("TutorialHint" + std::to_string(id), &canvas.gameObject()).AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.8f};
    // The money plate's navy, nearly opaque: the station names behind it must not show through.
    rect.gameObject().AddComponent<engine::Image>().color = {0.16f, 0.2f, 0.31f, 0.94f};
    auto& text = scene.CreateObject("Text", &rect.gameObject()).AddComponent<engine::Text>();
    text.gameObject().AddComponent<engine::RectTransform>();
    text.text = hint;
    text.fontSize = 28;
    text.wrap = true;
    // The bubble hugs its hint; a long one breaks into lines rather than running out.
    auto& fit = rect.gameObject().AddComponent<engine::FitToText>();
    // Fit works from these settings, so the text, the padding and the width limit have to be in
    // place before it is called.
    fit.text = &text;
    fit.padding = {28, 14};
    fit.maxWidth = 720;
    fit.Fit();
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The camera keeps `target` by pointer, both to follow it and to look at it, so the target has to
// live as long as the camera does.
engine::GameObject& FocusCamera(engine::Scene& scene, engine::GameObject& parent, int id, engine::Transform& target)
{
    auto& object = scene.CreateObject("TutorialCamera" + std::to_string(id), &parent);
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.priority = 20;   // over the player's follow camera
    camera.follow = &target;
    // Nearer than the follow view but from its side, so the blend there never turns the view round.
    camera.followOffset = {0, 12, 9};
    // Must stay ahead of the next line: it takes the field of view the component starts with,
    // which kFieldOfView then replaces. Swapped, the pull-back would be worked out from the new
    // lens instead.
    camera.pullBack = LongLensPullBack(camera.fieldOfView);
    camera.fieldOfView = kFieldOfView;
    camera.lookAt = &target;
    object.SetActive(false);
    return object;
}
}  // namespace

Tutorial::IndicatorManager& BuildTutorial(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data,
                                          const std::vector<TutorialStepPlan>& steps)
{
    auto& holder = scene.CreateObject("IndicatorManager");
    auto& manager = holder.AddComponent<Tutorial::IndicatorManager>();
    holder.AddComponent<Tutorial::OrderSelector>();
    scene.CreateObject("IndicatorCompleters", &holder).AddComponent<Tutorial::IndicatorCompleterEvents>();

    auto& arrow = scene.CreateObject(FactoryNames::kTutorialArrow, &holder);
    // A bright arrow standing over the target, its head pointing down at it.
    auto arrowLook = Models::Flat("TutorialArrow", {1.0f, 0.82f, 0.1f, 1});
    auto& arrowMesh = scene.CreateObject("Mesh", &arrow);
    // The mesh hangs 3 units above its parent, so putting the parent at a target's own position
    // leaves the arrow floating over it.
    arrowMesh.transform().SetLocalPosition({0, 3.0f, 0});
    auto& arrowShape = Models::Look(arrowMesh, "arrow", arrowLook, engine::MeshKind::Cylinder, {0.3f, 1.0f, 0.3f});
    if (Models::IsModel(arrowShape)) {
        Models::Loop(arrowShape, arrowShape.transform(), [](float t) {   // bobbing over its target, turning
            engine::ClipPose pose;
            // Swings 0.25 units either way about every 1.6 seconds, while the turn below takes 4
            // seconds; at t = 5 the angle is 450, which fmod brings back to 90.
            pose.offset.y = 0.25f * std::sin(t * 4.0f);
            pose.eulerDegrees.y = std::fmod(90.0f * t, 360.0f);
            return pose;
        });
    } else {
        // The fallback cylinder is a bare shaft, so a cone is added at its lower end. The negative
        // height scale turns the cone over, tip downwards.
        auto& arrowHead = scene.CreateObject("Head", &arrowMesh);
        arrowHead.transform().SetLocalPosition({0, -0.85f, 0});
        auto& head = Models::Add(arrowHead, engine::MeshKind::Named, arrowLook, {0.8f, -0.7f, 0.8f});
        head.meshName = "Cone";
    }
    arrow.SetActive(false);
    manager.arrowObj = &arrow;

    for (size_t i = 0; i < steps.size(); ++i) {
        const TutorialStepPlan& plan = steps[i];
        Tutorial::IndicatorInfo ii;
        ii.id = int(i);
        ii.neededCar = plan.neededCar;
        ii.showArea = plan.showArea;
        if (!plan.hint.empty()) ii.openCanvas = &HintPanel(scene, canvas, ii.id, plan.hint);
        // FocusCamera takes its target by reference, so a step with a timer but no showArea gets
        // neither the camera nor the timer.
        if (plan.cameraTimer > 0 && plan.showArea) {
            ii.openCamera = &FocusCamera(scene, holder, ii.id, *plan.showArea);
            ii.cameraTimer = plan.cameraTimer;
        }
        // One number gives both the switch and the range: a distance of 4 turns closing on at 4,
        // and 0 leaves it off.
        ii.closeByDistance = plan.distance > 0;
        ii.distance = plan.distance;
        manager.indicators.push_back(ii);
    }

    auto& hand = scene.CreateObject("HandTutorial", &canvas.gameObject()).AddComponent<engine::RectTransform>();
    hand.anchorMin = hand.anchorMax = {0.5f, 0.25f};
    hand.sizeDelta = {120, 120};
    auto& handImage = hand.gameObject().AddComponent<engine::Image>();
    handImage.sprite = "hand";
    handImage.raycastTarget = false;   // the first touch must reach the joystick under it
    hand.gameObject().AddComponent<Tutorial::HandTutorial>();

    data.indicatorManager = &manager;
    return manager;
}

}  // namespace Scenes
