#pragma once

#include <functional>
#include <string>

/// What the server clients ask of the shell and the interface, which come with other parts of the game. Each hook
/// has a plain default until its owner sets it; see each.
struct NetHooks {
    /// Shows a toast for some seconds. By default the message bus's GAME_SHOWTIP carries the text to toast owners.
    std::function<void(const std::string& text, float seconds)> showToast;
    /// Shows the common warning window. By default the message bus's GAME_SHOWWIND carries the text.
    std::function<void(const std::string& text)> showWarning;
    /// Runs work once the player data has been applied: the shell holds the queue of what arrives before it. By
    /// default the work runs at once.
    std::function<void(std::function<void()> work)> afterPlayerData;
    /// Switches the configuration channel (1, or 2 for Japan). Unset, the country notice changes nothing.
    std::function<void(int channel)> changeChannel;
    /// The localised text of a key. By default the string tables, or the key itself without a world.
    std::function<std::string(const std::string& key)> localise;

    static NetHooks& Current();

    // The hooks as the clients call them, defaults included.
    static void ShowToast(const std::string& text, float seconds);
    static void ShowWarning(const std::string& text);
    static void AfterPlayerData(std::function<void()> work);
    /// The localised text of a key, from the string tables.
    static std::string Localise(const std::string& key);
};

/// Dispatches GAME_SHOW_WAITING and GAME_HIDE_WAITING on the message bus.
void ShowWaiting();
void HideWaiting();
