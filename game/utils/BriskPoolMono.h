#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace PellanUtils::Pooling {

class MonoPools;

// The scene's pool holder: creates a live pool for each listed definition when it is
// created, and parents every pooled copy. The live pools go with it when the scene ends.
class BriskPoolMono : public engine::Component {
public:
    std::vector<const MonoPools*> _pools;

    ~BriskPoolMono() override;

protected:
    void Awake() override;
};

}  // namespace PellanUtils::Pooling
