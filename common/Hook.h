// A hook is one named seam through which a lower folder calls into a higher one: the lower folder
// declares it, the owner above fills it where it starts, and every hook stands in one list so the
// wiring can be read at run time (which hooks are filled, which are still empty).
//
//     static inline Hook<void(float)> setSensWalk{"MenuHooks::setSensWalk"};
//     MenuHooks::setSensWalk = &TouchInput::setSensWalk;   // a function, a lambda or nullptr
//     if (MenuHooks::setSensWalk) { MenuHooks::setSensWalk(0.5f); }
//
// Hooks are wiring, not run state: nothing resets them between games.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// What every hook shares: its name and its place in the list.
class HookBase {
public:
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;
    HookBase(HookBase&&) = delete;
    HookBase& operator=(HookBase&&) = delete;

    /// "Owner::name", as declared.
    const char* name() const { return hookName; }
    /// The hook has a target.
    virtual bool isFilled() const = 0;

private:
    friend struct HookList;

    /// Every live hook, in the order they were made. A function-local static, so hooks made during
    /// static initialisation (in any order across files) find it ready; it is made before the first
    /// hook is complete, so it also outlives every hook at exit. Inline, so the folders that link
    /// without the common layer (the script language alone) still have it.
    static std::vector<const HookBase*>& registry()
    {
        static std::vector<const HookBase*> hooks;
        return hooks;
    }

protected:
    /// Joins the list. [name: a string literal, kept]
    explicit HookBase(const char* name) : hookName(name) { registry().push_back(this); }
    /// Leaves the list.
    virtual ~HookBase()
    {
        std::vector<const HookBase*>& hooks = registry();
        std::erase(hooks, this);
    }

private:
    const char* hookName;
};

/// One entry of the hook list.
struct HookState {
    std::string name;
    bool bFilled = false;
};

struct HookList {
    /// Every hook that exists now, sorted by name.
    static std::vector<HookState> all();
    /// One line per hook, sorted by name: "<name> filled" or "<name> empty".
    static std::string describe();
};

template <class Sig>
class Hook;

/// What a hook whose target type is Function can be filled with: anything that makes a Function,
/// but not another hook (hooks are not copied).
template <class F, class Function>
concept HookFillable = std::is_constructible_v<Function, F&&> && !std::is_base_of_v<HookBase, std::remove_cvref_t<F>>;

/// A hook of signature R(A...): empty until filled; calling an empty hook throws
/// std::bad_function_call, so callers test it first.
template <class R, class... A>
class Hook<R(A...)> final : public HookBase {
public:
    using Function = std::function<R(A...)>;

    explicit Hook(const char* name) : HookBase(name) {}
    ~Hook() override = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;
    Hook(Hook&&) = delete;
    Hook& operator=(Hook&&) = delete;

    /// Fills the hook with a function, a function pointer (a null one empties it) or a lambda.
    template <HookFillable<Function> F>
    Hook& operator=(F&& f)
    {
        target = std::forward<F>(f);
        return *this;
    }
    /// Empties the hook.
    Hook& operator=(std::nullptr_t)
    {
        target = nullptr;
        return *this;
    }

    bool isFilled() const override { return static_cast<bool>(target); }
    explicit operator bool() const { return isFilled(); }
    friend bool operator==(const Hook& hook, std::nullptr_t) { return !hook.isFilled(); }

    /// The current target; a test copies it to put it back afterwards.
    const Function& function() const { return target; }

    R operator()(A... args) const { return target(std::forward<A>(args)...); }

private:
    Function target;
};
