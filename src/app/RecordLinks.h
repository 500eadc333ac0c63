#pragma once

namespace app {

/// Gives the player's local records what they ask of the parts above them: the shown language, the goose theme
/// table, the castle record's goose level, the business client's account name and the end of the application; and
/// gives the pictures with painted words their language, their loaded set and whether it reads right to left.
void LinkLocalRecords();

/// Gives the shell and the stock widgets what they read of a running level and of the player: the level clock's
/// seconds left, the level's object pool for floating words, and the levels analytics events carry.
void LinkLevelReads();

}  // namespace app
