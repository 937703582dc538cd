// TComponent: ownership, names, tags and free notification, the root of every toolkit class.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Types.h"

enum TOperation { opInsert, opRemove };
enum TComponentStateFlag { csLoading, csReading, csDestroying, csUpdating };
using TComponentState = TSet<TComponentStateFlag>;
enum TComponentStyleFlag { csInheritable, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleFlag>;

// A component is owned by its owner, which frees it when it goes. Components made while their
// owner is loading (a form under construction) are loading too, until the owner's
// AfterConstruction calls their Loaded.
//
// Make components with Create<T>(...) (or call AfterConstruction after `new`): the owner hears of
// the new component (Notification with opInsert) only once it is fully constructed, so that the
// owner can look at what kind of component it is. Free() (or delete) ends one; Free tells the
// owner and the free-notification subscribers while the component is still whole.
//
// Descendants may override: Notification, Loaded, AfterConstruction, BeforeDestruction, SetName.
// They must not override the ownership bookkeeping (InsertComponent, RemoveComponent,
// FreeNotification), which are not virtual.
class TComponent {
  public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    // Runs once the most derived constructor is done: tells the owner (opInsert).
    virtual void AfterConstruction();
    // Runs before destruction while the object is whole (Free calls it; the destructor calls it
    // when it has not run): marks csDestroying, frees owned components, tells the owner and the
    // subscribers (opRemove).
    virtual void BeforeDestruction();
    void Free();

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_[index]; }
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    const std::wstring& Name() const { return name_; }
    virtual void SetName(const std::wstring& name);
    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    TComponentStyle ComponentStyle() const { return style_; }
    void SetSubComponent(bool on) { style_.Set(csSubComponent, on); }

    // `component` will hear Notification(this, opRemove) when this component goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Told of components inserted into and removed from this owner, and of subscribed
    // components going. The default passes the notice on to every owned component.
    virtual void Notification(TComponent* component, TOperation operation);
    // Ends loading (clears csLoading). Descendants call the inherited one first.
    virtual void Loaded();

  protected:
    void SetLoading(bool on) { state_.Set(csLoading, on); }

  private:
    void NotifyRemoval();

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::wstring name_;
    intptr_t tag_ = 0;
    TComponentState state_;
    TComponentStyle style_;
    bool constructed_ = false;
    bool removalDone_ = false;
};

// Makes a component and finishes its construction (owner notification, form loading).
template <typename T, typename... Args>
T* Create(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    component->AfterConstruction();
    return component;
}
