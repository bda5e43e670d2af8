/*
 * Brings up the analytics service when the component starts.
 */
#include "game/ads/GA_Initializer.h"

#include "engine/loop/Application.h"
#include "engine/services/Analytics.h"

void GA_Initializer::Start() { engine::Application::current().system<engine::Analytics>().Initialize(); }
