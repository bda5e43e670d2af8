#include "game/tutorial/CameraCloser.h"

#include "engine/scene/GameObject.h"

namespace Tutorial {

void CameraCloser::OnEnable() { CloseLater(++switchOns_); }

engine::Task CameraCloser::CloseLater(int switchOn)
{
    co_await engine::Delay(closeTimer);
    // A wait left over from an earlier switch-on must not cut the latest one short.
    if (switchOn == switchOns_) gameObject().SetActive(false);
}

}  // namespace Tutorial
