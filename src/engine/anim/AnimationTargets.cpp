/*
 * Turns the paths in clips into objects, and sampled values and events into calls on them. Bind
 * resolves a track once and returns an index, which the caller keeps and passes to Write with the
 * value at each step; Clear makes the earlier indices meaningless. Dispatch keeps no such state
 * and resolves its path afresh for each event. Failures come back as -1 or false with a reason in
 * `why`, whose text the caller can pass to AnimationWarnings so that it is logged once.
 */
#include "engine/anim/AnimationTargets.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zelvo::engine {

// Walks the path part by part from the root, and ends with null as soon as a child or parent is
// missing. For "../Gauge" the first part steps to the parent and start becomes 3, then "Gauge" is
// looked up there. Empty parts and "." stay where they are, so "A//B" and "A/B/" reach the same
// object as "A/B".
GameObject* AnimationTargets::Resolve(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    if (path[0] == '/') return root->scene() ? root->scene()->FindPath(path) : nullptr;
    GameObject* at = root;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            at = at->parentObject();
        } else if (!part.empty() && part != ".") {
            at = at->FindChild(part);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

int AnimationTargets::Bind(GameObject* root, const AnimTrack& track, std::string& why) {
    GameObject* go = Resolve(root, track.path);
    if (!go) {
        why = "no object at \"" + track.path + "\"";
        return -1;
    }
    Object* target = nullptr;
    switch (track.property) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalEulerAngles:
        case AnimProperty::LocalScale:
            target = go->transform();
            break;
        case AnimProperty::Color:
            target = go->GetComponent<Graphic>();
            if (!target) why = "\"" + track.path + "\" has no image or text to colour";
            break;
        case AnimProperty::Alpha:
            target = go->GetComponent<Graphic>();
            if (!target) target = go->GetComponent<CanvasGroup>();
            if (!target) why = "\"" + track.path + "\" has no image, text or canvas group";
            break;
        case AnimProperty::FillAmount:
            target = go->GetComponent<Image>();
            if (!target) why = "\"" + track.path + "\" has no image";
            break;
        case AnimProperty::AnchoredPosition:
            target = go->GetComponent<RectTransform>();
            if (!target) why = "\"" + track.path + "\" has no rect transform";
            break;
        case AnimProperty::Active:
            target = go;
            break;
    }
    if (!target) return -1;
    // Tracks of different states that drive the same property of the same object share one index,
    // which is what lets a crossfade blend them. Color and Alpha on one object are separate
    // properties and so separate targets.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].key == go->handle() && targets_[i].property == track.property)
            return static_cast<int>(i);
    }
    targets_.push_back({Ref<Object>(target), go->handle(), track.property});
    return static_cast<int>(targets_.size() - 1);
}

void AnimationTargets::Write(int index, const Vec4& v) const {
    if (index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return;
    const Target& t = targets_[static_cast<std::size_t>(index)];
    Object* o = t.object.Get();
    if (!o) return;
    // The casts rely on Bind having stored the object type that belongs to the property, so the
    // two switches must change together.
    switch (t.property) {
        case AnimProperty::LocalPosition:
            static_cast<Transform*>(o)->SetLocalPosition(Vec3(v));
            break;
        case AnimProperty::LocalEulerAngles:
            static_cast<Transform*>(o)->SetLocalEulerAngles(Vec3(v));
            break;
        case AnimProperty::LocalScale:
            static_cast<Transform*>(o)->SetLocalScale(Vec3(v));
            break;
        case AnimProperty::Color:
            static_cast<Graphic*>(o)->SetColor(v);
            break;
        case AnimProperty::Alpha:
            // Alpha is the one property that Bind may attach to either of two types.
            if (auto* g = dynamic_cast<Graphic*>(o)) {
                g->SetAlpha(v.x);
            } else {
                static_cast<CanvasGroup*>(o)->SetAlpha(v.x);
            }
            break;
        case AnimProperty::FillAmount:
            static_cast<Image*>(o)->SetFillAmount(v.x);
            break;
        case AnimProperty::AnchoredPosition:
            static_cast<RectTransform*>(o)->SetAnchoredPosition(Vec2(v));
            break;
        case AnimProperty::Active:
            // A crossfade can deliver values between 0 and 1: going from 1 to 0, the object
            // switches off once the fade is half done.
            static_cast<GameObject*>(o)->SetActive(v.x > 0.5f);
            break;
    }
}

bool AnimationTargets::Dispatch(GameObject* root, const AnimEvent& e, std::string& why) {
    GameObject* target = Resolve(root, e.target);
    if (!target) {
        why = "no object at \"" + e.target + "\"";
        return false;
    }
    if ((e.component.empty() || e.component == "GameObject") && e.call == "SetActive") {
        // An argument that is not a bool counts as false.
        target->SetActive(std::holds_alternative<bool>(e.arg) ? std::get<bool>(e.arg) : false);
        return true;
    }
    // Every receiver on the object whose operation takes this kind of argument hears it (an
    // int event does not reach a same-named operation that takes text); a receiver may
    // destroy others, so go by handle.
    auto fits = [&](ArgKind kind) {
        switch (kind) {
            case ArgKind::None:
                // An operation without a parameter accepts an event with any argument.
                return true;
            case ArgKind::Int:
            case ArgKind::Float:
                return std::holds_alternative<int>(e.arg) || std::holds_alternative<float>(e.arg);
            case ArgKind::Bool:
                return std::holds_alternative<bool>(e.arg);
            case ArgKind::String:
                return std::holds_alternative<std::string>(e.arg);
            case ArgKind::Object:
                return false;
        }
        return false;
    };
    // The receivers are gathered before the first call because an operation may add or remove
    // components, which would upset a walk over components().
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) {
        if (!c->type()) continue;
        const MethodInfo* m = c->type()->FindMethod(e.call);
        if (!m || !fits(m->arg)) continue;
        if (!e.component.empty() && !detail::ComponentIsNamed(c.get(), e.component)) continue;
        receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        why = "no operation \"" + (e.component.empty() ? e.call : e.component + "." + e.call) +
              "\" taking this argument on " + target->Path();
        return false;
    }
    for (const auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c) continue;
        const MethodInfo* m = c->type()->FindMethod(e.call);
        // Numbers written as 2 reach a float operation as 2.0, and 2.0 an int one as 2.
        OpArg arg = e.arg;
        // The cast drops the fraction, so 2.7 reaches an int operation as 2.
        if (m->arg == ArgKind::Int && std::holds_alternative<float>(arg))
            arg = static_cast<int>(std::get<float>(arg));
        if (m->arg == ArgKind::Float && std::holds_alternative<int>(arg))
            arg = static_cast<float>(std::get<int>(arg));
        m->call(*c, arg);
    }
    return true;
}

void AnimationWarnings::Warn(const std::string& message) {
    // insert reports true just for a text not yet in the set; messages that differ in any
    // character, such as in the path, are logged separately.
    if (said_.insert(message).second) spdlog::warn("{}", message);
}

}  // namespace zelvo::engine
