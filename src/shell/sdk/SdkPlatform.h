#pragma once

#include <memory>
#include <string>
#include <vector>

/// The platform side of the SDK bridge: the phone's activity and the SDK's application class. The game hands it
/// requests as text; the SDK answers later, on the main thread, through `DeliverSdkMessage`.
class ISdkPlatform {
public:
    virtual ~ISdkPlatform() = default;
    /// Hands a request to the activity's "CallSDKMethod". Throws when the platform cannot take it.
    virtual void CallSDKMethod(const std::string& message) = 0;
    /// Calls a static method of the SDK's application class with text arguments. Throws when the call fails.
    virtual void CallStatic(const std::string& method, const std::vector<std::string>& arguments) = 0;
};

/// The program's host of the bridge, as the engine's player is on the phone: it holds the activity that requests go
/// to now, which the program sets and may replace while the game runs.
class SdkPlayer {
public:
    /// The process's one player.
    static SdkPlayer& Find();
    std::shared_ptr<ISdkPlatform> currentActivity;
};

/// The SDK's way back: delivers a message to the method of the scene object of that name. Messages for an object or
/// method that does not exist are logged and dropped. Main thread only; the platform posts answers there first, so
/// that an answer never arrives inside the call that asked for it.
void DeliverSdkMessage(const std::string& objectName, const std::string& methodName, const std::string& text);
