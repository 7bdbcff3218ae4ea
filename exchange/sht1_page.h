#pragma once
#include <QStringList>
#include <optional>

#include "printing/etc_untf.h"

class Session;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Page sht1 of the options window, the 작업환경설정 the main window's
// "기타환경설정" opens. Two tabs:
//  - "Firebird SQL": where the books are ([데이타베이스],
//    store/database_location.h; used from the next start): this machine's
//    database (the embedded engine, or a server that runs already), the same
//    file through this machine's Firebird server, which the program starts,
//    or one on a Firebird server of the office network; and whether the
//    server the program is in charge of is stopped when the program ends
//    ([등록] FirebirdClose; FiClose is enabled for a location that starts
//    this machine's server). 확인 stores and closes, 취소 closes.
//  - "자료초기화": deletes the chosen kinds of work data, of the supplier
//    chosen in slectSanoHo when more than one exists, else of all, after two
//    questions (exchange/data_initialisation.h). The window stays open
//    afterwards with the boxes cleared; 취소 clears the boxes, or closes when
//    none is checked.
class Sht1Page : public TetcPage {
  Q_OBJECT
 public:
  // The data initialisation works on the session's books.
  explicit Sht1Page(Session& session, QWidget* parent = nullptr);

  void FormShow() override;
  // "dutycfg01.htm" on the Firebird SQL tab, "dutycfg03.htm" on 자료초기화.
  QString helpPage() const override;

  // The supplier whose data 자료초기화 deletes; none (all data) when there is
  // only one supplier.
  std::optional<int> targetSupplier() const { return target_; }

  QTabWidget* sPage;            // the two tabs, flat buttons
  QWidget* sTabSheet2;          // "Firebird SQL"
  QWidget* sTabSheet4;          // "자료초기화"
  QCheckBox* FiClose;           // stop the server at exit ([등록] FirebirdClose)
  QRadioButton* DbLocal;        // the books on this machine
  QRadioButton* DbLocalServer;  // the same file through this machine's server, started by the program
  QRadioButton* DbServer;       // the books on a server of the office network
  QLineEdit* DbHostEdt;         // the server's name or address
  QLineEdit* DbPortEdt;         // its port (empty: 3050)
  QLineEdit* DbPathEdt;         // the database file on the server
  QPushButton* sOk1;            // 확인: store and close
  QPushButton* sVoide1;         // 취소: close
  QCheckBox* Check0;            // 작업자료전체
  QCheckBox* Check1;            // 거래업체자료
  QCheckBox* Check2;            // 거래명세서자료
  QCheckBox* Check3;            // 세금계산서자료
  QLabel* ShoLabe;              // shown with more than one supplier
  QComboBox* slectSanoHo;       // the suppliers' trade names, each with its HCD
  QPushButton* sOk3;            // 확인: delete
  QPushButton* sVoide3;         // 취소: clear the boxes, or close

  // Handlers.
  void sPageChange(int index);
  void sOk1Click();
  void Check0Click();
  void slectSanoHoChange(int index);
  void sOk3Click();
  void sVoide3Click();
  void DbServerClick();  // the server boxes are enabled with DbServer, FiClose with a location that starts the server

 private:
  Session& session_;
  void showStoredSettings();
  std::optional<int> target_;
  bool severalSuppliers_ = false;
};

// The two questions of 자료초기화.
extern const QString kInitialiseFirstQuestion;
extern const QString kInitialiseSecondQuestion;
// The four lines at the top of the Firebird SQL tab.
extern const QStringList kFirebirdTabLines;
// Said on 확인 when the database location was changed.
extern const QString kLocationAtNextStartText;

// Opens the options window on page sht1, 460 x 337 (less CaptionAdjust),
// 55 pixels below and 15 right of the main window's top left, titled
// "작업환경설정"; modal.
void OpenWorkSettingsWindow(Session& session, QWidget* mainWindow);
// Connects the main window's "기타환경설정".
void ConnectWorkSettingsWindow(Session& session, QWidget* mainWindow, QAction* dtypaper);
