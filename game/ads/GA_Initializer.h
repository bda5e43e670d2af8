#pragma once
#include "engine/scene/Component.h"

// Starts the analytics service. Starting it again (the data container does too) is
// harmless: the service comes up once.
class GA_Initializer : public engine::Component {
protected:
    void Start() override;
};
