#pragma once
#include <string>
#include <vector>

namespace engine {

// The developer's corner panel (F1): how long frames take and where the time goes,
// what the scene holds and what the store keeps.
class DevOverlay {
public:
    struct Figures {
        double frameMs = 0, gameMs = 0, drawMs = 0;   // averages over the last second
        double fps = 0;
        int objects = 0, liveComponents = 0;
        int drawCalls = 0, instances = 0, triangles = 0, particles = 0;
        int images = 0, labels = 0;
        size_t storeKeys = 0;
        std::vector<std::string> storeValues;   // "key = value", a line each
        std::string storePath;
        std::string glVersion;
        std::vector<std::string> lines;   // anything else worth a line
    };

    void Show(const Figures& f);
};

}  // namespace engine
