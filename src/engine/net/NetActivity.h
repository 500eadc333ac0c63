#pragma once

#include <chrono>

namespace engine {

/// Counts the exchanges with servers whose answer is still on its way to the main thread's queue: HTTP requests,
/// WebSocket connects, and sent frames that expect an answer. A driver that wants the same game from the same
/// commands waits for none to be left before it runs a frame.
class NetActivity {
public:
    /// One exchange, counted from its making until it is destroyed; it may move between threads.
    class Ticket {
    public:
        Ticket();
        ~Ticket();
        Ticket(Ticket&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

    private:
        bool held_ = true;
    };

    static int InFlight();
    /// Waits until nothing is in flight, or `most` has passed; true when nothing is.
    static bool WaitQuiet(std::chrono::milliseconds most);
};

}  // namespace engine
