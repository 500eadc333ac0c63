/*
 * Judges the network afresh at each call by walking the host's interfaces, and keeps a sleep
 * time-out that it maps onto SDL's screen saver.
 */
#include "engine/core/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <SDL2/SDL.h>

namespace engine {

namespace {
int sleepTimeout = SleepTimeout::SystemSetting;
}

NetworkReachability InternetReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* at = interfaces; at && !reachable; at = at->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!at->ifa_addr || (at->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING);
        const int family = at->ifa_addr->sa_family;
        reachable = up && (family == AF_INET || family == AF_INET6);
    }
    // The list is ours to free once getifaddrs succeeds, so the loop ends by its condition and not
    // by returning.
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

int ScreenSleepTimeout() {
    return sleepTimeout;
}

void SetScreenSleepTimeout(int seconds) {
    // Stored before the video check, so ScreenSleepTimeout reports it even without a window.
    sleepTimeout = seconds;
    // The desktop's screen saver stands for the phone's screen sleep; without a window there is no screen to keep.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (seconds == SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace engine
