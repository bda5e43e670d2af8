#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Every sound the game plays, made once and kept. The moment the bank opens, a thread
// of its own makes every sound that has a recipe — the short ones first (a few
// milliseconds in all), then the ambience and the music (about a second) — so none is
// made during a frame. A clip is `ready` only once its samples are complete, and the
// mixer plays nothing of it before. A name with no recipe of its own is made on the
// spot when first asked for. Clips stay where they are for the bank's life, so voices
// can point at them.
class SoundBank {
public:
    struct Clip {
        std::vector<float> samples;
        std::atomic<bool> ready{false};   // written by the maker, read by the audio thread
    };

    explicit SoundBank(int rate);
    ~SoundBank();   // stops and waits for the maker

    const Clip& Get(const std::string& name);

private:
    int rate_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::jthread maker_;
};

}  // namespace engine
