// The pictures of the help pages, taken from the running program: not a test,
// run by scripts/help-shots.sh (the DISABLED_ case runs only when asked for).
// Each window is opened the way a person opens it, on a fresh program folder
// with the delivered database, and saved as <folder>/<help page>.png in the
// folder named by VISTREL_HELP_SHOTS.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/mainf.h"
#include "app/program.h"
#include "app/shell_hooks.h"
#include "common/interaction.h"
#include "documents/dutyt_untf.h"
#include "registers/bas_untf.h"
#include "registers/ledger_page.h"
#include "registers/sub_untf.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

namespace {

Tmainf* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<Tmainf*>(w)) return m;
  return nullptr;
}

bool save(QWidget* w, const QString& page) {
  const QString file = qEnvironmentVariable("VISTREL_HELP_SHOTS") + QLatin1Char('/') + page + QStringLiteral(".png");
  const bool saved = w->grab().save(file);
  EXPECT_TRUE(saved) << file.toStdString();
  return saved;
}

TEST(HelpShots, DISABLED_Make) {
  ASSERT_FALSE(qEnvironmentVariable("VISTREL_HELP_SHOTS").isEmpty());
  ASSERT_TRUE(QDir().mkpath(qEnvironmentVariable("VISTREL_HELP_SHOTS")));
  TempProgramFolder folder;
  FakeInteraction ui;
  SetModalRunner({});

  // Steps, each waiting for its condition: what must be in front, then what
  // to do. A step's action opens or closes the next window from a timer, out
  // of the poll.
  struct Step {
    std::function<bool(QWidget* modal)> when;
    std::function<void(Tmainf*, QWidget* modal)> act;
  };
  auto later = [](std::function<void()> f) { QTimer::singleShot(0, f); };
  auto isLedger = [](QWidget* m) { return m && m->findChild<TLedgerPage*>(); };
  auto isEditor = [](QWidget* m) { return qobject_cast<TdutytUntf*>(m) != nullptr; };
  auto none = [](QWidget* m) { return m == nullptr; };
  auto openEditor = [&](Tmainf*, QWidget* m) { later([m] { m->findChild<TLedgerPage*>()->AppBtnClick(); }); };
  auto close = [&](Tmainf*, QWidget* m) { later([m] { m->close(); }); };
  const std::vector<Step> steps = {
      {none,
       [&](Tmainf* w, QWidget*) {
         save(w, QStringLiteral("mainf"));
         later([w] { w->dutybil->trigger(); });
       }},
      {isLedger,
       [&](Tmainf* w, QWidget* m) {
         save(m, QStringLiteral("dutys01"));
         openEditor(w, m);
       }},
      {isEditor,
       [&](Tmainf* w, QWidget* m) {
         save(m, QStringLiteral("dutys02"));
         close(w, m);
       }},
      {isLedger, close},
      {none, [&](Tmainf* w, QWidget*) { later([w] { w->gerabil->trigger(); }); }},
      {isLedger, openEditor},
      {isEditor,
       [&](Tmainf* w, QWidget* m) {
         save(m, QStringLiteral("dutyg02"));
         close(w, m);
       }},
      {isLedger, close},
      {none, [&](Tmainf* w, QWidget*) { later([w] { w->custmnu->trigger(); }); }},
      {[](QWidget* m) { return qobject_cast<TsubUntf*>(m) != nullptr; },
       [&](Tmainf* w, QWidget* m) {
         save(m, QStringLiteral("dutycstm"));
         close(w, m);
       }},
      {none, [&](Tmainf* w, QWidget*) { later([w] { w->pusermnu->trigger(); }); }},
      {[](QWidget* m) { return qobject_cast<TbasUntf*>(m) != nullptr; },
       [&](Tmainf* w, QWidget* m) {
         save(m, QStringLiteral("dutyuser"));
         close(w, m);
       }},
      {none, [&](Tmainf* w, QWidget*) { later([w] { w->close(); }); }},
  };
  size_t next = 0;
  int ticks = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    if (!w || !w->isVisible() || !Shell().isConnected || !Shell().isConnected()) return;
    if (next >= steps.size()) return;
    if (++ticks > 3000) {
      ADD_FAILURE() << "step " << next << " never came";
      next = steps.size();
      w->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!steps[next].when(modal)) return;
    // Painted and laid out before the picture is taken.
    QApplication::processEvents();
    steps[next++].act(w, modal);
  });
  poll.start(50);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(next, steps.size());
}

}  // namespace
