// One running copy of the game per save folder (the program folder, or an installed game's folder
// among the player's data, or the folder --dir names), so that no copy overwrites another's save.
// Departs: two copies used to store over each other's game.
//
// A copy claims the save folder by an exclusive lock on the folder itself (flock), held until the
// process ends: the kernel releases it when the process dies, however it dies, so no stale lock is
// ever left. Nothing is written, and a folder the player may only read can be claimed too.
#pragma once

// Claims the save folder for this process. False when another running copy of the game holds
// it. Where the lock cannot be taken at all (a file system without locks), the copy is let run: it
// cannot tell. Claiming again, in the same process, keeps the claim.
namespace ui {

bool ClaimSaveFolder();

}  // namespace ui
