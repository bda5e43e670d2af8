/*
 * Creates the sound manager and hangs one child object with an audio source under it for each row
 * of a table, plus two for the looping clips. Sound and Loop each set up a source, and the manager
 * keeps only pointers to them, so the child objects must live as long as it does.
 */
#include "game/scene/factory/BuildSounds.h"

#include "engine/anim/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/SoundManager.h"

namespace Scenes {

namespace {
// One sound of the game: its kind, its clip, how long it lasts, how loud it sits in the
// mix and how many of it may sound at once.
struct SoundLine {
    General::SoundType kind;
    // Also becomes the name of the child object that holds the source.
    const char* clip;
    float seconds;
    float volume;
    int voices;
};

// Pairs the kind with its source, which is how the manager gets from a requested sound to
// something it can play. Loop and bus are left at the source's defaults here; only the loops below
// set them.
General::SoundPlayInfo Sound(engine::Scene& scene, engine::GameObject& parent, const SoundLine& line)
{
    auto& source = scene.CreateObject(line.clip, &parent).AddComponent<engine::AudioSource>();
    source.clip = line.clip;
    source.duration = line.seconds;
    source.volume = line.volume;
    source.maxVoices = line.voices;
    return {line.kind, &source};
}

engine::AudioSource& Loop(engine::Scene& scene, engine::GameObject& parent, const char* clip, engine::SoundBus bus, float volume)
{
    auto& source = scene.CreateObject(clip, &parent).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.bus = bus;
    source.volume = volume;
    // One voice is enough for a clip that repeats; the short sounds take their cap from the table
    // instead.
    source.maxVoices = 1;
    return source;
}

}  // namespace

General::SoundManager& BuildSounds(engine::Scene& scene)
{
    auto& soundObject = scene.CreateObject("SoundManager");
    auto& manager = soundObject.AddComponent<General::SoundManager>();
    using General::SoundType;
    // A new kind of sound needs a row here, or the manager gets no source for it. Short sounds
    // that come in quick runs mostly have three voices, while the panel, refusal and ad sounds
    // have one. The bills' landing has the lowest volume of the table, 0.45.
    const SoundLine lines[] = {
        {SoundType::ButtonSound, "button_click", 0.1f, 1.0f, 3},
        {SoundType::MoneyEarnSound, "money_earn", 0.4f, 0.8f, 3},
        {SoundType::HoldingSound, "box_hold", 0.2f, 0.8f, 3},
        {SoundType::ReleaseSound, "box_release", 0.2f, 0.8f, 3},
        {SoundType::MagnetSound, "magnet_tick", 0.1f, 0.55f, 3},
        {SoundType::PourSound, "magnet_pour", 0.5f, 0.8f, 2},
        {SoundType::GrindSound, "grinder_grind", 0.6f, 0.7f, 2},
        {SoundType::BoxOutSound, "box_out", 0.15f, 0.7f, 3},
        {SoundType::LiftSound, "lift_whirr", 0.45f, 0.6f, 2},
        {SoundType::CarPartSound, "car_part", 0.25f, 0.7f, 3},
        {SoundType::CarFinishedSound, "car_finished", 0.8f, 0.8f, 2},
        {SoundType::CarSoldSound, "car_sold", 0.7f, 0.9f, 2},
        {SoundType::BillsLandSound, "bills_land", 0.1f, 0.45f, 3},
        {SoundType::PayTickSound, "pay_tick", 0.06f, 0.6f, 2},
        {SoundType::PurchaseSound, "purchase", 0.55f, 0.9f, 2},
        {SoundType::AreaOpenSound, "area_open", 1.4f, 0.9f, 1},
        {SoundType::LevelUpSound, "level_up", 0.5f, 0.8f, 2},
        {SoundType::PanelOpenSound, "panel_open", 0.25f, 0.7f, 1},
        {SoundType::PanelCloseSound, "panel_close", 0.25f, 0.7f, 1},
        {SoundType::RefusalSound, "refusal", 0.25f, 0.8f, 1},
        {SoundType::AdStartSound, "ad_start", 0.55f, 0.8f, 1},
        {SoundType::AdEndSound, "ad_end", 0.55f, 0.8f, 1},
    };
    for (const SoundLine& line : lines) manager.sounds.push_back(Sound(scene, soundObject, line));
    // The list is set as a whole, unlike the sounds, which are appended. Both loops sit below most
    // of the short sounds in volume, the ambience lowest at 0.3.
    manager.loops = {
        &Loop(scene, soundObject, "music", engine::SoundBus::Music, 0.55f),
        &Loop(scene, soundObject, "ambience", engine::SoundBus::Ambience, 0.3f),
    };

    return manager;
}

}  // namespace Scenes
