/*
 * Lends a fixed set of voices to world sounds and takes them back. Each pool gathers its voices in
 * awake, switches them off and then moves them between usenableList and usingList. A looping voice
 * returns when it is stopped or when its emitter disappears or is deactivated, which the voice
 * checks itself in update. A one-shot voice returns by time, which its pool tracks in due_.
 */
#include "foundation/scene/SoundPools.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/FoundationHooks.h"

using namespace hv;

HV_REGISTER_COMPONENT(SingleSound);
HV_REGISTER_COMPONENT(LoopSoundControl);
HV_REGISTER_COMPONENT(UnLoopSoundControl);

namespace {
// Components on the object and beneath it, skipping switched-off branches (also while the tree
// is still being activated).
template <class T>
void collectActive(GameObject& go, std::vector<T*>& out) {
    if (!go.activeSelf()) return;
    go.getComponents(out);
    for (Transform* child : go.transform().children()) collectActive(child->gameObject(), out);
}

// Removes the first match and keeps the order of the rest. The false result lets recycle ignore a
// voice that is not in use.
template <class T>
bool removeFrom(std::vector<Ref<T>>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->rawUnchecked() == item) {
            list.erase(it);
            return true;
        }
    return false;
}
}  // namespace

// ---- SingleSound

void SingleSound::update() {
    Transform* origin = soundOrigin.get();
    if (!origin || !origin->gameObject().activeInHierarchy()) {
        if (LoopSoundControl* pool = thisParent.get())
            pool->recycle(this);
        else
            gameObject().setActive(false);
        return;
    }
    // playSound places the voice at once, so this only refreshes the direction of a sound already
    // playing.
    if (Time::frameCount() % 20 == 0) place();
}

void SingleSound::place() {
    Transform* origin = soundOrigin.get();
    Transform* robot = FoundationHooks::robot();
    LoopSoundControl* pool = thisParent.get();
    if (!origin || !robot || !pool) return;
    float d = Vector3::Distance(origin->position(), FoundationHooks::robotPosition());
    Vector3 u = (origin->position() - robot->position()).normalized();
    // A multiple of 0 counts as 1 to avoid dividing by zero. With 1, an emitter 150 units away
    // gives an offset of 150 * 30 / 300 = 15, and one at 600 is capped at 30; a multiple of 2
    // halves both.
    float expand = soundExpandMultiple != 0.0f ? soundExpandMultiple : 1.0f;
    transform().setPosition(pool->transform().position() +
                            u * (Mathf::Min(d, maxSoundDistance) * soundLength / (expand * maxSoundDistance)));
}

// ---- LoopSoundControl

void LoopSoundControl::fields(Fields& f) { f("soundExpandMultiple", soundExpandMultiple); }

void LoopSoundControl::awake() {
    std::vector<SingleSound*> voices;
    // The whole tree is collected before any voice is switched off, since collectActive would skip
    // voices beneath an inactive object.
    collectActive(gameObject(), voices);
    usenableList.reserve(voices.size());
    usingList.reserve(voices.size());
    for (SingleSound* s : voices) {
        s->thisParent = this;
        s->thisAudioSource = s->getComponent<AudioSource>();
        s->soundExpandMultiple = soundExpandMultiple;
        s->gameObject().setActive(false);
        usenableList.push_back(s);
    }
}

void LoopSoundControl::playSound(Transform* origin) {
    if (!origin || usenableList.empty()) return;
    SingleSound* s = usenableList.front().get();
    usenableList.erase(usenableList.begin());
    if (!s) return;
    // The emitter must be set before place, which does nothing without one.
    s->soundOrigin = origin;
    s->gameObject().setActive(true);
    s->place();
    if (AudioSource* a = s->thisAudioSource.get()) {
        a->setLoop(true);
        a->play();
    }
    usingList.push_back(s);
}

// Ends one voice per call, the one started first for this emitter; an emitter that started two
// loops needs two calls.
void LoopSoundControl::stopPlaySound(Transform* origin) {
    if (!origin) return;
    for (const Ref<SingleSound>& r : usingList)
        if (SingleSound* s = r.get(); s && s->soundOrigin.rawUnchecked() == origin) {
            recycle(s);
            // Leaving here is required: recycle has erased from the list this loop is walking.
            return;
        }
}

void LoopSoundControl::recycle(SingleSound* single) {
    // Removal from usingList is also the guard against a second recycle, which would put the voice
    // in the free list twice.
    if (!single || !removeFrom(usingList, single)) return;
    if (AudioSource* a = single->thisAudioSource.get()) a->stop();
    single->soundOrigin = nullptr;
    single->gameObject().setActive(false);
    usenableList.push_back(single);
}

void LoopSoundControl::setSoundSpeed(float pitchNum) {
    for (const Ref<SingleSound>& r : usenableList)
        if (SingleSound* s = r.get())
            if (AudioSource* a = s->thisAudioSource.get()) a->setPitch(pitchNum);
}

// ---- UnLoopSoundControl

void UnLoopSoundControl::fields(Fields& f) { f("recycleTime", recycleTime); }

void UnLoopSoundControl::awake() {
    std::vector<AudioSource*> sources;
    collectActive(gameObject(), sources);
    usenableList.reserve(sources.size());
    usingList.reserve(sources.size());
    due_.reserve(sources.size());
    for (AudioSource* a : sources) {
        a->gameObject().setActive(false);
        usenableList.push_back(a);
    }
}

void UnLoopSoundControl::playSound(Vector3 playPosition) {
    if (usenableList.empty()) return;
    AudioSource* a = usenableList.front().get();
    usenableList.erase(usenableList.begin());
    if (!a) return;
    a->gameObject().setActive(true);
    a->transform().setPosition(playPosition);
    a->play();
    usingList.push_back(a);
    // Pushed together with usingList, so the same index in both lists means the same voice.
    due_.push_back(Time::time() + recycleTime);
}

// Checks only the front entry, as voices started earlier fall due earlier while recycleTime stays
// the same. With 0.5, a sound started at 10.0 returns in the first update at or after 10.5.
void UnLoopSoundControl::update() {
    float now = Time::time();
    while (!due_.empty() && now >= due_.front()) {
        // A copy, because the erase below would invalidate a reference; a voice that no longer
        // exists leaves the pool for good.
        Ref<AudioSource> r = usingList.front();
        usingList.erase(usingList.begin());
        due_.erase(due_.begin());
        if (AudioSource* a = r.get()) {
            a->gameObject().setActive(false);
            usenableList.push_back(r);
        }
    }
}
