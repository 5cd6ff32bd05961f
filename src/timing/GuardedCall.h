#pragma once

#include "platform/UserPrompts.h"
#include "records/Errors.h"

#include <utility>

// The program's one general error handler: every entry point from the event loop (a command, a
// dialog button, the tick) runs through it, so an error that ends a command is shown with its own
// message and the program goes on. Returns false when the call ended with an error.
template <typename Call> bool GuardedCall(UserPrompts& prompts, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const BrevolantError& error) {
        prompts.Error(error.Message());
        return false;
    }
}

// The same as a slot: connect(button, &QAbstractButton::clicked, Guarded(prompts, handler)).
template <typename Call> auto Guarded(UserPrompts& prompts, Call call) {
    return [&prompts, call = std::move(call)]() mutable {
        GuardedCall(prompts, call);
    };
}
