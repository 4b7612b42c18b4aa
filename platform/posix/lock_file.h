// lock_file.h -- the note the one-copy lock's holder leaves in the lock file, for a refused copy to find its window by
#pragma once

// One line, written whole once the holder's window exists; does nothing without the lock.
void WriteLockNote(const char* note);
// After LockTake said kHeldByOther: the holder's note as read then, maybe empty.
const char* HolderNote();
