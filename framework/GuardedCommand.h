#pragma once
// The one path every command of the programs takes: menu entries, tool
// buttons, keys, and the slots a window connects to dataset and widget
// signals (currentChanged, afterScroll, …). A failure stops the command where
// it was raised and is shown once, in one plain message box: errorTitle, "\r"
// and the error's text (the text alone when there is no title), split into
// the clerk's sentences and the details (platform/data/FailureText.h), unless
// the routine that raised it showed it already (platform::alreadyReported). Nothing ever
// leaves a Qt slot: an exception that did would end the program, and with it
// whatever the user had typed.
//
//     framework::ConnectCommand(Qry_Main, &platform::Dataset::afterScroll, this,
//                               [this] { showCurrentRecord(); });
//     framework::RunCommand([&] { session.save(); }, QStringLiteral("[SaveData]保存数据出错！"));
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace framework {

/// Runs the command; false when it failed (the failure was shown).
bool RunCommand(const std::function<void()>& command, const QString& errorTitle = QString());

namespace detail {

/// The slot as a callable: a member function is called on the context.
template <typename Context, typename Slot>
struct BoundSlot {
    Context* context;
    Slot slot;
    template <typename... Args>
        requires std::is_invocable_v<const Slot&, Context*, Args...>
    void operator()(Args&&... args) const
    {
        std::invoke(slot, context, std::forward<Args>(args)...);
    }
    template <typename... Args>
        requires(!std::is_member_function_pointer_v<Slot> && std::is_invocable_v<const Slot&, Args...>)
    void operator()(Args&&... args) const
    {
        slot(std::forward<Args>(args)...);
    }
};

template <typename Call, typename Tuple, std::size_t... I>
constexpr bool TakesLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<const Call&, std::tuple_element_t<I, Tuple>...>;
}

/// Calls with as many of the leading arguments as the slot takes (a signal
/// may pass more than a slot wants, QPrivateSignal among them).
template <std::size_t Count, typename Call, typename Tuple>
void CallWithLeading(const Call& call, const Tuple& args)
{
    if constexpr (TakesLeading<Call, Tuple>(std::make_index_sequence<Count>())) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { call(std::get<I>(args)...); }(
            std::make_index_sequence<Count>());
    } else {
        static_assert(Count > 0, "the slot takes none of the signal's leading arguments");
        if constexpr (Count > 0)
            CallWithLeading<Count - 1>(call, args);
    }
}

}  // namespace detail

/// connect() whose slot runs through RunCommand. The slot takes the signal's
/// leading arguments or none; a member function of the context object may
/// stand for it.
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection ConnectCommand(const Sender* sender, Signal signal, Context* context, Slot slot,
                                       const QString& errorTitle = QString())
{
    const detail::BoundSlot<Context, Slot> call{context, std::move(slot)};
    return QObject::connect(sender, signal, context, [call, errorTitle](const auto&... args) {
        RunCommand([&] {
            const auto tuple = std::forward_as_tuple(args...);
            detail::CallWithLeading<sizeof...(args)>(call, tuple);
        }, errorTitle);
    });
}

}  // namespace framework
