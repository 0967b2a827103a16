#pragma once

#include "common/Message.h"

#include <vector>

namespace dorvane {

/// How a command that may ask questions or refuse came out. Commands of this kind take the
/// answers given so far to their questions, in order; a caller starts with no answers, shows
/// the question of an Ask outcome, appends the answer and calls the command again.
struct Outcome
{
    enum class Status {
        Done,      ///< the command ran to its end
        Ask,       ///< messages.back() is a question that needs an answer
        Refused,   ///< a rule refused; messages holds the notices to show, in order
        Beep,      ///< refused with a beep only (messages may add a notice after the beep)
        Cancelled, ///< a question was answered with something other than OK
    };

    Status status = Status::Done;
    std::vector<Message> messages;

    static Outcome done() { return {}; }
    static Outcome ask(Message question) { return {Status::Ask, {std::move(question)}}; }
    static Outcome refused(std::vector<Message> notices)
    {
        return {Status::Refused, std::move(notices)};
    }
    static Outcome beep(std::vector<Message> notices = {})
    {
        return {Status::Beep, std::move(notices)};
    }
    static Outcome cancelled() { return {Status::Cancelled, {}}; }

    bool isDone() const { return status == Status::Done; }
};

} // namespace dorvane
