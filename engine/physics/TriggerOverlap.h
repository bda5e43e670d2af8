#pragma once
#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace engine {

// Tells Bullet's dispatcher to test every pair of boxes, balls and capsules with a
// trigger in it by the exact overlap of the two solids (ShapeOverlap) instead of
// generating contacts: a trigger only needs to know whether it overlaps, and Bullet's
// penetration search for a figure or a magnet standing deep inside a zone was the
// dearest part of a step. The solids are the ones Bullet's own tests see (a box's edges
// rounded by its margin against a ball or a capsule, sharp against another box), so a
// trigger meets what it met before. A pair that overlaps holds one contact point with a
// negative distance, which is what the world's contact scan reads. Pairs of solids keep
// Bullet's own algorithms; a compound's children reach this one pair by pair.
class TriggerOverlap {
public:
    TriggerOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    ~TriggerOverlap();
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

private:
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> makers_;
};

}  // namespace engine
