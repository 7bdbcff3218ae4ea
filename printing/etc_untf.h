#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "widgets/child_window.h"

class IniDocument;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The options dialog TetcUntf: one small modal frame that shows exactly one
// page of choices for one kind of output (a print, a file, a backup, the
// database settings). The frame knows no page by name: the page's owner
// builds a TetcPage, gives it to the frame, sizes and places the frame,
// writes its title and runs it modally:
//
//   TetcUntf dialog(editor);
//   dialog.setPage(new Sht7Page(...));
//   dialog.placeAt(CentredLeft(editor, 380), editor->y() + 100, 380, 246);
//   dialog.setTopTitle(CenterText(title, 62));
//   runModal(&dialog);
//
// The frame gives every page the same behaviour: the title strip (white bold
// on RGB(0,107,159); light yellow text for the print and file pages sht3 to
// sht9), the close button kept 24 pixels from the right edge, dragging by the
// client area, Enter moving through the page's field chain, F1 opening the
// help page the page names at that moment, and the focus on the notebook
// once the page has been prepared.

// One page of the dialog. The page reads its settings in FormShow, writes
// them in its own 확인 handler and asks the frame to close through
// closeRequested (after a print, on 취소).
class TetcPage : public QWidget {
  Q_OBJECT
 public:
  // name: the page's name ("sht1" … "sht9").
  explicit TetcPage(const QString& name, QWidget* parent = nullptr);

  QString pageName() const { return pageName_; }
  // Prepares the page when the dialog is shown: reads its settings, applies
  // its enabling rules.
  virtual void FormShow() {}
  // The help page F1 opens now (it may depend on the page's mode or tab);
  // empty when the page has no help.
  virtual QString helpPage() const { return QString(); }
  // Fields in which Enter moves the focus to the next one; Enter in the last
  // puts the focus on the notebook. Empty when Enter does nothing special.
  virtual QList<QWidget*> enterChain() const { return {}; }

 signals:
  // The dialog closes (the page's work is done, or 취소).
  void closeRequested();

 private:
  QString pageName_;
};

class TetcUntf : public TChildWindow {
  Q_OBJECT
 public:
  explicit TetcUntf(QWidget* parent = nullptr);

  // Puts the page into the notebook and selects it; the dialog owns it.
  // One page per dialog.
  void setPage(TetcPage* page);
  TetcPage* page() const { return page_; }
  // The notebook holding the page: where the focus rests after FormShow.
  QStackedWidget* nPage() const { return nPage_; }
  // The hidden "도움말(Help)" item behind F1.
  QAction* Help1() const { return help1_; }

  // Handlers.
  void mExit0Click();  // every 취소 and the small close button
  void Help1Click();   // F1

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStackedWidget* nPage_;
  TetcPage* page_ = nullptr;
  QAction* help1_;
  bool shown_ = false;
};

// Runs the page modally in an options dialog of its own over `owner`, placed
// at left, top with the given size (placeAt) and titled `title`; the
// dialog's result. The dialog and its page are freed afterwards.
int RunPageDialog(QWidget* owner, TetcPage* page, int left, int top, int width, int height, const QString& title);

// ---- pieces the pages are built from -------------------------------------------
// Every widget carries the name the page's code knows it by.

// A text field of at most `bytes` bytes (0: no limit) with an input mask
// (empty: none).
QLineEdit* NamedEdit(QWidget* parent, const char* name, int bytes = 0, const QString& mask = {});
QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& text);
QRadioButton* NamedRadio(QWidget* parent, const char* name, const QString& text);
// The printer choice of a print page in the first row of its grid: the
// caption in the first column, the combo spanning `span` columns after it.
// The combo is filled in FormShow (SetUpPrinterCombo).
QComboBox* AddPrinterRow(QWidget* page, QGridLayout* grid, const QString& caption, const char* name, int span);
// The page's 확인 and 취소, returned in that order; 취소 closes the dialog,
// 확인 is the page's to connect.
std::pair<QPushButton*, QPushButton*> OkCancelButtons(TetcPage* page, const char* okName, const char* cancelName);
// Buttons at the right of one row of the page's grid (spanning `columns`
// columns).
void AddButtonRow(QGridLayout* grid, int row, int columns, std::pair<QPushButton*, QPushButton*> buttons);
// Both: the page's 확인 and 취소 made and put in their row. A page whose
// focus chain wants them made before its captions makes them with
// OkCancelButtons and places them later.
std::pair<QPushButton*, QPushButton*> AddOkCancelRow(TetcPage* page, QGridLayout* grid, int row, int columns,
                                                     const char* okName, const char* cancelName);

// ---- what a page's 확인 does first ---------------------------------------------

// A field whose text 확인 remembers in the settings file, and the caption a
// refusal names it by.
struct RememberedField {
  QString caption;
  QLineEdit* edit;
};
// A character the settings file cannot hold is refused rather than
// remembered as "?": the refusal is shown and the focus put on the first
// field holding one. False when refused (the page does nothing more).
bool AcceptRemembered(const QList<RememberedField>& fields);
// Writes the page's settings before anything is printed: `write` sets them
// in the settings file, which is saved; a failure to save is shown and the
// page goes on.
void WritePageSettings(const std::function<void(IniDocument&)>& write);

// A margin offset field of the print pages (위쪽여백, 좌측여백): a whole
// number of three characters at most, -99 to 999.
QLineEdit* OffsetEdit(QWidget* parent, const char* name);
// The offset typed; an empty or unreadable field counts as 0.
int OffsetOf(const QLineEdit* edit);

// The left edge of a window of the given width centred on w:
// w.left + (w.width - width) / 2, the division truncating toward zero.
// The screen's available area stands in when w is null.
int CentredLeft(const QWidget* w, int width);
// w's top edge (the screen's available area's when w is null).
int TopOf(const QWidget* w);
