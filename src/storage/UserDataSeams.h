#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kvt {

/// The player guide's two step counters as the local records load and save them. The guide manager, which comes
/// with the level interface, takes them over by replacing this object; until then they are kept here.
class GuideSteps {
public:
    /// The guide step that means the guide is finished.
    static constexpr int kFinished = 999;

    virtual ~GuideSteps() = default;
    virtual int State() const { return state_; }
    virtual void SetState(int state) { state_ = state; }
    virtual int MoneyState() const { return moneyState_; }
    virtual void SetMoneyState(int moneyState) { moneyState_ = moneyState; }

private:
    int state_ = 0;
    int moneyState_ = 0;
};

/// What the local records ask of owners that come later: each is empty until its owner sets it, and the records
/// then do without it (see each).
struct UserDataLinks {
    /// The language index that the game shows; 0 (English) without it.
    std::function<int()> languageIndex;
    /// The level ids of the goose theme table, in table order; without it no theme is drawn.
    std::function<std::vector<int>()> gooseThemeLevelIds;
    /// Sets the goose level index of the castle record.
    std::function<void(int)> setGooseLevelIndex;
    /// Sets the business client's account name, without a password.
    std::function<void(const std::string&)> setAccountName;
    /// Ends the application with an exit code.
    std::function<void(int)> quit;
};

}  // namespace Kvt
