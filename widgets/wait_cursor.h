#pragma once
#include <functional>
#include <utility>

// The database-wait cursor while a window's write to the books runs. The
// store shows nothing; the window that asks for a write runs it through
// Waiting, which puts the cursor on for the call and off before the window
// tells the person the outcome:
//   if (Reported(Waiting(ExecuteWrite, sql, params, WriteKind::Update))) ...
// Without a GUI application (batch runs, writers of the tests) nothing is
// shown.

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool on_;
};

// Calls work(args...) under the wait cursor and hands back what it returned.
// The arguments are made before the cursor goes on.
template <typename Work, typename... Args>
auto Waiting(Work&& work, Args&&... args) {
  WaitCursor wait;
  return std::invoke(std::forward<Work>(work), std::forward<Args>(args)...);
}
