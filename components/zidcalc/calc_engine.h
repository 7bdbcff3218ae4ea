#pragma once
#include <QString>

// The arithmetic of the calculator: immediate execution, as on a desk
// calculator ("2 + 3 × 4 =" gives 20). Keys are fed one at a time; display()
// is what the window shows.
class CalcEngine {
 public:
  void digit(int d);  // 0..9
  void point();
  void op(QChar o);  // '+', '-', '*', '/'
  void equals();
  void percent();  // a ± b% → a ± a·b/100; a × b% → a·b/100
  void negate();
  void backspace();
  void clearEntry();           // CE
  void clearAll();             // C
  QString display() const;     // with thousands separators
  QString plainValue() const;  // without separators (for copying)
  bool hasError() const { return error_; }

  static QString formatNumber(double value, bool separators);

 private:
  double entryValue() const;
  bool apply(double rhs);
  void showValue(double v);

  double acc_ = 0;  // the running result
  QChar pending_;   // the operator waiting for its right operand
  QChar lastOp_;    // repeated "=" repeats the last operation
  double lastRhs_ = 0;
  QString entry_ = QString::fromUtf8("0");  // the number being typed or shown
  bool fresh_ = true;                       // the next digit starts a new number
  bool typed_ = false;                      // entry_ is an operand for the pending operator
  bool error_ = false;
  QString errorText_;
};

inline const QString kDivideByZeroText = QString::fromUtf8("0으로 나눌 수 없습니다");
