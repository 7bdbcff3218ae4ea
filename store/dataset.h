#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "common/money.h"
#include "common/outcome.h"
#include "store/fb_database.h"

// The datasets the windows share and their own: a query with replaceable SQL
// text and named parameters, or an in-memory table with defined fields.
// Opening a query reads all its rows; calculated and lookup fields are
// computed for every row as it is read, in the order the fields were
// defined, so a calculated field may use the lookups and calculated fields
// defined before it. Record numbers follow the order of the rows.
//
// A dataset has a current row (-1 when it is empty or closed). Reading it:
// value(field) for the current row, value(row, field) for any row; text()
// gives the plain text of a value (integers "12", amounts "1500",
// "" for NULL), displayText() the text as grids show it (display format).

enum class FieldType { Integer, Float, Currency, Text, Boolean, Blob, Other };
enum class FieldKind { Data, Calculated, Lookup };

struct FieldDef {
  QString name;
  FieldType type = FieldType::Text;
  int size = 0;  // CP949 bytes of a text field
  FieldKind kind = FieldKind::Data;
  bool required = false;
  bool readOnly = false;
  QString displayFormat;  // "#,###,###,###": thousands separators, no decimals, blank for 0
};

// The display format of amounts in the lists.
inline const QString kMoneyDisplayFormat = QStringLiteral("#,###,###,###");

// A text field of size bytes; a number field of the type, shown in format.
inline FieldDef TextFieldDef(const char* name, int size) {
  FieldDef f;
  f.name = QString::fromLatin1(name);
  f.type = FieldType::Text;
  f.size = size;
  return f;
}
inline FieldDef NumberFieldDef(const char* name, FieldType type, const QString& format = {}) {
  FieldDef f;
  f.name = QString::fromLatin1(name);
  f.type = type;
  f.displayFormat = format;
  return f;
}

class Dataset;

// One row seen by a calculated-field rule.
class DatasetRow {
 public:
  DatasetRow(const Dataset& ds, int row) : ds_(ds), row_(row) {}
  QVariant value(const QString& field) const;
  QString text(const QString& field) const;
  qint64 integer(const QString& field) const;  // 0 for NULL or non-numbers
  double number(const QString& field) const;
  int recNo() const { return row_ + 1; }  // 1-based

 private:
  const QVariant& at(const QString& field) const;
  const Dataset& ds_;
  int row_;
};

using CalcRule = std::function<QVariant(const DatasetRow&)>;

// "#,###,###,###" and the like: the value rounded to a whole number with
// thousands separators; zero gives an empty text.
QString FormatDisplay(const QVariant& value, const QString& format);

class Dataset : public QObject {
  Q_OBJECT
  friend class DatasetRow;

 public:
  explicit Dataset(const QString& name, Database* db = nullptr, QObject* parent = nullptr);

  QString name() const { return objectName(); }
  Database* database() const { return db_; }
  void setDatabase(Database* db) { db_ = db; }

  // SQL text: replaced as a whole or built line by line (lines joined by
  // line breaks). Changing it closes nothing; the next open uses it.
  void setSql(const QString& sql);
  void setSql(const QStringList& lines);
  void clearSql() { sql_.clear(); }
  void addSql(const QString& line) { sql_.append(line); }
  QString sql() const { return sql_.join(QLatin1Char('\n')); }

  // Named parameters of the SQL text (":MCD"). Kept across opens.
  void setParam(const QString& name, const QVariant& value) { params_.insert(name, value); }
  void clearParams() { params_.clear(); }
  const SqlParams& params() const { return params_; }

  // Field definitions. Calculated and lookup fields are added to the columns
  // the query returns; an in-memory dataset has only defined fields.
  void addCalculatedField(const FieldDef& def, CalcRule rule);
  // The value of resultField in the first row of source whose sourceKey
  // text equals the text of keyField in this row; NULL when none.
  void addLookupField(const FieldDef& def, const QString& keyField, Dataset* source, const QString& sourceKey,
                      const QString& resultField);
  // Display format and size of a field the query returns (by name).
  void setDisplayFormat(const QString& field, const QString& format);
  // In-memory datasets: the stored fields.
  void defineFields(const QList<FieldDef>& fields);

  // Opening a query: reads all rows, computes the calculated fields, the
  // current row becomes the first. On an error the dataset stays closed:
  // open() returns the database layer's message as the notice for the window
  // to show, tryOpen() returns the message, openOrThrow() raises it.
  [[nodiscard]] Outcome open();
  bool tryOpen(QString* error = nullptr);
  void openOrThrow();
  // Opens an in-memory dataset empty (defined fields, no rows).
  void createDataSet();
  void close();
  bool isOpen() const { return open_; }
  bool isMemory() const { return memory_; }
  QString lastError() const { return lastError_; }

  // Fields of the open dataset: data columns first, then calculated and
  // lookup fields.
  int fieldCount() const { return int(fields_.size()); }
  const FieldDef& field(int index) const { return fields_.at(index); }
  QStringList fieldNames() const;
  int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

  // Rows.
  int rowCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }
  QVariant value(int row, int field) const;
  QVariant value(int row, const QString& field) const;
  QString text(int row, const QString& field) const;
  QString displayText(int row, int field) const;

  // The current row.
  int currentRow() const { return current_; }
  int recNo() const { return current_ + 1; }
  void setCurrentRow(int row);
  void first() { setCurrentRow(rows_.empty() ? -1 : 0); }
  void last() { setCurrentRow(int(rows_.size()) - 1); }
  void next();
  void prior();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  QVariant value(const QString& field) const { return value(current_, field); }
  QString text(const QString& field) const { return text(current_, field); }
  qint64 integer(const QString& field) const;
  double number(const QString& field) const;
  Money money(const QString& field) const { return MoneyFromDouble(number(field)); }
  QByteArray bytes(const QString& field) const { return value(field).toByteArray(); }

  // Moves to the first row whose field text equals text exactly; false
  // (position unchanged) when none.
  bool locate(const QString& field, const QString& text);

  // Display updates: while disabled the current row may move without views
  // following; enabling again tells them where it stands.
  void disableControls() { ++disabled_; }
  void enableControls();
  bool controlsDisabled() const { return disabled_ > 0; }

  // In-memory editing (also allowed on an open query's rows, which are never
  // written back). Calculated fields follow.
  int appendRecord(const QVariantMap& values);
  void setValue(int row, const QString& field, const QVariant& value);
  void emptyDataSet();

  // An in-memory dataset as a file of its own: the stored fields and the
  // rows in order. False when the file cannot be written (*error, when
  // given, says why; the old file stays as it was) or read, or is not such
  // a file (the dataset is then unchanged).
  bool saveToFile(const QString& path, QString* error = nullptr) const;
  bool loadFromFile(const QString& path);

 signals:
  void aboutToReset();
  void reset();  // opened, closed, rows replaced
  void rowChanged(int row);
  void currentRowChanged(int row);

 private:
  struct Extra {
    FieldDef def;
    CalcRule rule;
    QString keyField;
    Dataset* source = nullptr;
    QString sourceKey;
    QString resultField;
  };
  void rebuildIndex();
  void calculate(int fromRow, int toRow = -1);  // rows [fromRow, toRow); -1: to the end
  void fail(const QString& message);
  FieldDef fieldFromColumn(const DbColumn& c) const;

  Database* db_;
  QStringList sql_;
  SqlParams params_;
  QList<Extra> extras_;
  QHash<QString, QString> displayFormats_;
  QList<FieldDef> stored_;  // in-memory fields
  bool memory_ = false;

  bool open_ = false;
  QList<FieldDef> fields_;
  QHash<QString, int> index_;          // upper-cased name -> field
  mutable QHash<QString, int> names_;  // names as asked for -> field (-1 absent)
  // The last few names asked for: a rule asks for the same names in every
  // row, and comparing a short name is cheaper than hashing it.
  struct NameHit {
    QString name;  // a copy of its own
    int field;
  };
  mutable std::vector<NameHit> recent_;
  mutable std::size_t recentNext_ = 0;
  std::vector<QVector<QVariant>> rows_;
  int current_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  int disabled_ = 0;
  bool movedWhileDisabled_ = false;
  QString lastError_;
};

// Repositions dataset on the first row whose field text equals text; when
// none matches it stays on (returns to) the row it was on. False when the
// dataset is closed, lacks the field or has no such row.
bool LocateByText(Dataset* dataset, const QString& field, const QString& text);

// A grid's view of a dataset: one grid row per dataset row, the chosen
// fields as columns (all fields when none are chosen) with their display
// texts. Follows the dataset as it opens, closes and changes.
class DatasetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Column {
    QString field;
    QString title;
    Qt::Alignment alignment = {};  // default: numbers right, texts left
  };
  explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);
  DatasetModel(Dataset* dataset, const QList<Column>& columns, QObject* parent = nullptr);

  Dataset* dataset() const { return ds_; }
  void setColumns(const QList<Column>& columns);
  const QList<Column>& columns() const { return columns_; }
  // The column of a field, -1 when not shown.
  int columnOf(const QString& field) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QList<Column> effectiveColumns() const;
  int fieldOfColumn(int column) const;
  Dataset* ds_;
  QList<Column> columns_;
  QList<Column> all_;  // all fields, when no columns are chosen
};
