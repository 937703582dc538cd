/*
 * Implements component ownership and free notification. Each component lists the components it
 * owns and, on both sides, the subscribers it is linked with. Free runs BeforeDestruction once,
 * which frees owned components, tells subscribers and leaves the owner while the object is still
 * whole, and then deletes it. Notification passes every notice down through the owned components.
 */
#include "toolkit/Classes.h"

#include <algorithm>

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* component) {
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
    if (owner) {
        owner_ = owner;
        owner->components_.push_back(this);
        // A component made while its owner is loading starts loading too; the owner hears of it
        // only in AfterConstruction.
        if (owner->state_.Contains(csLoading))
            state_.Include(csLoading);
    }
}

TComponent::~TComponent() {
    // Qualified: a virtual call from the destructor would not reach an override anyway. After Free
    // it does nothing, since removalDone_ is set.
    TComponent::BeforeDestruction();
}

void TComponent::AfterConstruction() {
    if (constructed_)
        return;
    constructed_ = true;
    if (owner_)
        owner_->Notification(this, opInsert);
}

void TComponent::BeforeDestruction() {
    if (removalDone_)
        return;
    // Set first, so a second call (Free, then the destructor) returns at once.
    removalDone_ = true;
    state_.Include(csDestroying);
    DestroyComponents();
    NotifyRemoval();
}

void TComponent::Free() {
    BeforeDestruction();
    delete this;
}

void TComponent::NotifyRemoval() {
    // A subscriber may unsubscribe others while it is told.
    while (!freeNotifies_.empty()) {
        TComponent* subscriber = freeNotifies_.back();
        // Each pair is unlinked on both sides before the subscriber is told, so a subscriber that
        // unsubscribes itself or others finds nothing stale left.
        freeNotifies_.pop_back();
        Erase(subscriber->freeNotifies_, this);
        subscriber->Notification(this, opRemove);
    }
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    component->owner_ = this;
    components_.push_back(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Ignores a component owned by someone else; the owner hears opRemove while the component is
    // still listed.
    if (component->owner_ != this)
        return;
    Notification(component, opRemove);
    Erase(components_, component);
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* component = components_.back();
        // Detached before Free, so the component's own removal finds no owner to leave and the
        // loop takes the next last one.
        RemoveComponent(component);
        component->Free();
    }
}

void TComponent::SetName(const std::wstring& name) {
    name_ = name;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this)
        return;
    // The link is kept on both sides, so whichever goes first tells the other and clears both
    // lists; a duplicate, a null and the component itself are ignored.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    Erase(freeNotifies_, component);
    if (component)
        Erase(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    // An owned component may free others while it is told: walk by index, clamped.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // Example: if telling index 3 frees two owned components, the count drops and i is pulled
        // back to the new last index instead of reading past the end. The component the notice is
        // about is never told of itself.
        if (i >= ComponentCount())
            i = ComponentCount() - 1;
        if (i < 0)
            break;
        if (components_[i] != component)
            components_[i]->Notification(component, operation);
    }
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}
