/*
 * Carries an object along a SmoothPath, working in distance whatever the units and writing the
 * clamped position back.
 */
#include "engine/path/PathCart.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void PathCart::SetPosition(float value)
{
    position = value;
    PlaceOnPath();
}

void PathCart::PlaceOnPath()
{
    if (!path) return;
    position = path->ClampPosition(position, positionUnits);
    float distance = path->ToDistance(position, positionUnits);
    transform().SetPosition(path->EvaluatePositionAtDistance(distance));
    if (followRotation) transform().SetRotation(path->EvaluateOrientationAtDistance(distance));
}

void PathCart::Update()
{
    if (!path) return;
    // With a normalised position of 0.5 on a path 10 long, the distance is 5; speed 2 over 0.1 s
    // makes it 5.2, stored as 0.52.
    float distance = path->ToDistance(path->ClampPosition(position, positionUnits), positionUnits);
    position = path->FromDistance(distance + speed * Time::deltaTime(), positionUnits);
    PlaceOnPath();
}

}  // namespace engine
