/*
 * Gathers input events as they arrive and turns them into one steady state per frame. The Inject
 * calls queue events in pending_; BeginFrame clears the last frame's edges, applies the queue
 * through Changes and Apply, holds back what must wait a frame, and then derives a single pointer
 * from mouse and touches. The static getters read that state, so their answers change when
 * BeginFrame runs and not when an event is injected. Without an Input system they answer with
 * false, zero or an empty list.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/systems/Systems.h"

namespace engine {

namespace {
// Mouse axes are pixels scaled down to a few units per flick of the wrist.
constexpr float kMouseAxisPerPixel = 0.1f;

const std::vector<Touch> noTouches;

bool Held(const Touch& t) { return t.phase != TouchPhase::Ended; }

// A key or button going down or up; a down while held (a repeat) is no new press.
template <size_t N> void Switch(std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up, size_t i, bool on)
{
    // The down and up bits mark a change of state, so a release of something not held leaves no
    // trace.
    if (on && !held[i]) down[i] = true;
    if (!on && held[i]) up[i] = true;
    held[i] = on;
}

float KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt)
{
    // Both keys of one side count once, and opposite sides cancel: A with LeftArrow gives -1, A
    // with D gives 0.
    float v = 0;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlt)) v -= 1;
    if (Input::GetKey(positive) || Input::GetKey(positiveAlt)) v += 1;
    return v;
}
}  // namespace

Input* Input::Current() { return Systems::exists() ? Systems::current().find<Input>() : nullptr; }

Input& Input::Injected() { return Systems::current().get<Input>(); }

bool Input::GetKey(Key key)
{
    Input* in = Current();
    // Key::Count is a bound and not a key. The bitset's operator[] does no range check of its own,
    // so the test must come before the lookup.
    return in && key < Key::Count && in->keys_[size_t(key)];
}

bool Input::GetKeyDown(Key key)
{
    Input* in = Current();
    return in && key < Key::Count && in->keysDown_[size_t(key)];
}

bool Input::GetKeyUp(Key key)
{
    Input* in = Current();
    return in && key < Key::Count && in->keysUp_[size_t(key)];
}

bool Input::GetMouseButton(int button)
{
    Input* in = Current();
    return in && button >= 0 && button < kMouseButtons && in->mouse_[size_t(button)];
}

bool Input::GetMouseButtonDown(int button)
{
    Input* in = Current();
    return in && button >= 0 && button < kMouseButtons && in->mouseDown_[size_t(button)];
}

bool Input::GetMouseButtonUp(int button)
{
    Input* in = Current();
    return in && button >= 0 && button < kMouseButtons && in->mouseUp_[size_t(button)];
}

Vec2 Input::mousePosition()
{
    Input* in = Current();
    return in ? in->mousePosition_ : Vec2(0);
}

float Input::GetAxis(const std::string& name)
{
    Input* in = Current();
    if (!in) return 0;
    // Keys and stick add up before the clamp: D with the stick at 0.5 gives 1, A with the same
    // stick gives -0.5.
    if (name == "Horizontal")
        return std::clamp(KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow) + in->stick_.x, -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow) + in->stick_.y, -1.0f, 1.0f);
    if (name == "Mouse X") return in->mouseMotion_.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return in->mouseMotion_.y * kMouseAxisPerPixel;
    // insert reports true the first time a name is seen, so a misspelt axis that is read frame
    // after frame is logged once.
    if (in->unknownAxes_.insert(name).second)
        Log::Error("Input axis \"" + name + "\" is not known: use Horizontal, Vertical, Mouse X or Mouse Y");
    return 0;
}

const std::vector<Touch>& Input::touches()
{
    Input* in = Current();
    // Refers to the live list, which BeginFrame edits in place, so copy what must outlast the
    // frame.
    return in ? in->touches_ : noTouches;
}

bool Input::GetPointer()
{
    Input* in = Current();
    return in && in->pointer_;
}

bool Input::GetPointerDown()
{
    Input* in = Current();
    return in && in->pointerDown_;
}

bool Input::GetPointerUp()
{
    Input* in = Current();
    return in && in->pointerUp_;
}

Vec2 Input::pointerPosition()
{
    Input* in = Current();
    return in ? in->pointerPosition_ : Vec2(0);
}

Vec2 Input::gamepadLeftStick()
{
    Input* in = Current();
    return in ? in->stick_ : Vec2(0);
}

void Input::InjectKey(Key key, bool down)
{
    // The range is checked on the way in because Changes and Apply index the bitsets with e.code
    // directly.
    if (Systems::exists() && key < Key::Count) Injected().Push({EventKind::Key, int(key), down, {}});
}

void Input::InjectMouseButton(int button, bool down)
{
    if (Systems::exists() && button >= 0 && button < kMouseButtons)
        Injected().Push({EventKind::MouseButton, button, down, {}});
}

void Input::InjectMousePosition(Vec2 position)
{
    if (Systems::exists()) Injected().Push({EventKind::MousePosition, 0, false, position});
}

void Input::InjectMouseMotion(Vec2 delta)
{
    if (Systems::exists()) Injected().Push({EventKind::MouseMotion, 0, false, delta});
}

void Input::InjectTouchDown(int fingerId, Vec2 position)
{
    if (Systems::exists()) Injected().Push({EventKind::TouchDown, fingerId, true, position});
}

void Input::InjectTouchMove(int fingerId, Vec2 position)
{
    if (Systems::exists()) Injected().Push({EventKind::TouchMove, fingerId, false, position});
}

void Input::InjectTouchUp(int fingerId, Vec2 position)
{
    if (Systems::exists()) Injected().Push({EventKind::TouchUp, fingerId, false, position});
}

void Input::InjectGamepadLeftStick(Vec2 stick)
{
    // The stick is a level and not an event: it skips the queue, and the last value set before
    // BeginFrame is the one used.
    if (Systems::exists() && !Injected().sealed_) Injected().pendingStick_ = glm::clamp(stick, Vec2(-1), Vec2(1));
}

void Input::Push(const Event& e)
{
    if (!sealed_) pending_.push_back(e);
}

void Input::Feed(const std::vector<InputEvent>& injected, Vec2 stick)
{
    pending_.insert(pending_.end(), injected.begin(), injected.end());
    pendingStick_ = stick;
}

void Input::BeginFrame()
{
    // The first carried_ events were left over from the last frame and had their turn here then,
    // so just the newer ones go out now. With 2 carried and 5 pending, tap_ gets the last 3.
    if (tap_) tap_(std::vector<Event>(pending_.begin() + std::ptrdiff_t(carried_), pending_.end()), pendingStick_);
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    mouseMotion_ = Vec2(0);
    stick_ = pendingStick_;
    // Ended touches stay in the list for the frame they end in, so readers can see that phase, and
    // are dropped here.
    std::erase_if(touches_, [](const Touch& t) { return !Held(t); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }

    // One press or release per key, button or finger per frame: a second one waits,
    // with everything after it for the same thing, so the order is kept. A press that
    // changes nothing (a key repeat) never waits, so repeats cannot pile up.
    using Item = std::pair<int, int>;
    // Press, release, press of one key within a frame spreads over three: the first press applies
    // now, the release next frame and the second press the frame after.
    std::vector<Item> changed, waiting;
    auto itemOf = [](const Event& e) -> Item {
        switch (e.kind) {
        case EventKind::Key: return {0, e.code};
        case EventKind::MouseButton: return {1, e.code};
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp: return {2, e.code};
        default: return {-1, 0};
        }
    };
    auto has = [](const std::vector<Item>& list, Item i) { return std::find(list.begin(), list.end(), i) != list.end(); };
    std::vector<Event> later;
    for (const Event& e : pending_) {
        Item item = itemOf(e);
        // Asked before Apply, which alters the state that Changes compares with.
        bool changes = Changes(e);
        if (item.first >= 0 && (has(waiting, item) || (changes && has(changed, item)))) {
            if (!has(waiting, item)) waiting.push_back(item);
            later.push_back(e);
            continue;
        }
        Apply(e);
        if (changes) changed.push_back(item);
    }
    pending_ = std::move(later);
    carried_ = pending_.size();

    bool wasHeld = pointer_;
    const Touch* first = nullptr;
    // List order decides: when the leading finger lifts while another is held, the pointer stays
    // down and moves to that one.
    for (const Touch& t : touches_)
        if (Held(t)) {
            first = &t;
            break;
        }
    pointer_ = mouse_[0] || first;
    pointerDown_ = pointer_ && !wasHeld;
    pointerUp_ = !pointer_ && wasHeld;
    // A held finger wins over the mouse. A finger lifted this frame still gives its last position,
    // unless mouse button 0 is held or was just released; then the mouse position counts.
    if (first)
        pointerPosition_ = first->position;
    else if (!touches_.empty() && !mouse_[0] && !mouseUp_[0])
        pointerPosition_ = touches_.front().position;   // where the last finger lifted
    else
        pointerPosition_ = mousePosition_;
}

bool Input::Changes(const Event& e)
{
    switch (e.kind) {
    case EventKind::Key: return keys_[size_t(e.code)] != e.down;
    case EventKind::MouseButton: return mouse_[size_t(e.code)] != e.down;
    case EventKind::TouchDown: return !FindTouch(e.code);
    case EventKind::TouchUp: return FindTouch(e.code) != nullptr;
    default: return false;
    }
}

Touch* Input::FindTouch(int fingerId)
{
    // Ended touches are skipped, so an id that comes back counts as a new finger.
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && Held(t)) return &t;
    return nullptr;
}

void Input::Apply(const Event& e)
{
    switch (e.kind) {
    case EventKind::Key: Switch(keys_, keysDown_, keysUp_, size_t(e.code), e.down); break;
    case EventKind::MouseButton: Switch(mouse_, mouseDown_, mouseUp_, size_t(e.code), e.down); break;
    case EventKind::MousePosition:
        // Several moves in a frame add up: going from 100 to 130 and then to 120 gives 30 - 10 =
        // 20.
        mouseMotion_ += e.value - mousePosition_;
        mousePosition_ = e.value;
        break;
    case EventKind::MouseMotion: mouseMotion_ += e.value; break;
    case EventKind::TouchDown:
        if (Touch* t = FindTouch(e.code)) {
            t->deltaPosition += e.value - t->position;   // a repeated down is a move
            t->position = e.value;
        } else {
            touches_.push_back({e.code, e.value, Vec2(0), TouchPhase::Began});
        }
        break;
    case EventKind::TouchMove:
    case EventKind::TouchUp:
        if (Touch* t = FindTouch(e.code)) {
            t->deltaPosition += e.value - t->position;
            t->position = e.value;
            // A finger that lands and moves in the same frame stays Began, so its start is not
            // lost; the movement is still in deltaPosition.
            if (e.kind == EventKind::TouchUp)
                t->phase = TouchPhase::Ended;
            else if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
        }
        break;
    }
}

}  // namespace engine
