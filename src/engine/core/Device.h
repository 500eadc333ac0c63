#pragma once

namespace engine {

/// Whether the device can reach the internet, and how.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Screen sleep time-outs with a meaning of their own.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// What the device reports of its network: a desktop host with an active network interface other than loopback
/// counts as reachable over a local network.
NetworkReachability InternetReachability();

/// The screen's sleep time-out in seconds, or one of the values of `SleepTimeout`; the system's own at start.
int ScreenSleepTimeout();
/// `NeverSleep` keeps the screen on while the game runs; any other value gives the screen back to the system.
void SetScreenSleepTimeout(int seconds);

}  // namespace engine
