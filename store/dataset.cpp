/*
 * Implements an in-memory table of QVariant rows, with cursor movement and a Qt table model over
 * it. The rows come from a query on Database or, in memory mode, from field definitions or a saved
 * file. Opening runs the SQL, turns the result columns into FieldDefs, appends the calculated and
 * lookup fields after the stored ones, and fills them through calculate; setValue and appendRecord
 * recompute only the rows they touch. Field names are resolved case-insensitively through index_,
 * with per-spelling caches reset at every rebuild. DatasetModel follows the dataset's
 * aboutToReset, reset and rowChanged signals, so any change of rows or fields reaches views as a
 * model reset.
 */
#include "store/dataset.h"

#include <QDataStream>
#include <QFile>
#include <cmath>

#include "common/atomic_file.h"
#include "common/cp949.h"

// ---------------------------------------------------------------- helpers

namespace {

// Only these metatypes count as numbers. Any other value, such as a numeric string, is shown as
// plain text by FormatDisplay and parsed by integer and number.
bool isNumeric(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
  }
}

QString plainText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString();
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // A whole double below 1e15 prints with no fraction or exponent (1500.0 gives "1500"); any
      // other value prints with 15 significant digits (0.1 gives "0.1").
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
      return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Blob bytes never appear as text.
    case QMetaType::QByteArray: return QString();
    default: return v.toString();
  }
}

}  // namespace

QString FormatDisplay(const QVariant& value, const QString& format) {
  // An empty format, or a value that is not numeric, gives the plain text.
  if (format.isEmpty() || !isNumeric(value)) return plainText(value);
  const double d = value.toDouble();
  // Rounded to a whole number first, so fractions are never shown: 1234.6 with "#,##0" gives
  // "1,235".
  const qint64 whole = std::llround(d);
  // Zero shows as empty unless the format contains a '0': "#,##0" gives "0", while "#,###" gives
  // nothing.
  if (whole == 0 && !format.contains(QLatin1Char('0'))) return QString();
  QString digits = QString::number(whole < 0 ? -whole : whole);
  if (format.contains(QLatin1Char(','))) {
    // Inserts from the right in steps of three: "1234567" gets commas before positions 4 and 1,
    // giving "1,234,567".
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  }
  return whole < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {
// Returned by reference for a missing row or field, so it has to outlive every call.
const QVariant kNoValue;
}

const QVariant& DatasetRow::at(const QString& field) const {
  const int f = ds_.fieldIndex(field);
  // Also guards against a row shorter than the field list, which gives the empty value.
  if (row_ < 0 || row_ >= int(ds_.rows_.size()) || f < 0 || f >= ds_.rows_[row_].size()) return kNoValue;
  return ds_.rows_[row_].at(f);
}

QVariant DatasetRow::value(const QString& field) const { return at(field); }
QString DatasetRow::text(const QString& field) const { return plainText(at(field)); }
qint64 DatasetRow::integer(const QString& field) const {
  const QVariant& v = at(field);
  // Numeric values are rounded; text is trimmed and parsed, and unparsable text gives 0.
  return isNumeric(v) ? qint64(std::llround(v.toDouble())) : v.toString().trimmed().toLongLong();
}
double DatasetRow::number(const QString& field) const {
  const QVariant& v = at(field);
  return isNumeric(v) ? v.toDouble() : v.toString().trimmed().toDouble();
}

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(const QString& name, Database* db, QObject* parent) : QObject(parent), db_(db) { setObjectName(name); }

void Dataset::setSql(const QString& sql) { sql_ = QStringList{sql}; }
void Dataset::setSql(const QStringList& lines) { sql_ = lines; }

// Calculated fields are always read-only; the rule runs once per row inside calculate.
void Dataset::addCalculatedField(const FieldDef& def, CalcRule rule) {
  Extra e;
  e.def = def;
  e.def.kind = FieldKind::Calculated;
  e.def.readOnly = true;
  e.rule = std::move(rule);
  extras_.append(e);
}

void Dataset::addLookupField(const FieldDef& def, const QString& keyField, Dataset* source, const QString& sourceKey,
                             const QString& resultField) {
  Extra e;
  e.def = def;
  e.def.kind = FieldKind::Lookup;
  e.def.readOnly = true;
  e.keyField = keyField;
  e.source = source;
  e.sourceKey = sourceKey;
  e.resultField = resultField;
  extras_.append(e);
}

void Dataset::setDisplayFormat(const QString& field, const QString& format) {
  // Stored under the uppercased name so fieldFromColumn applies it at later opens, and applied at
  // once to the fields of an open dataset.
  displayFormats_.insert(field.toUpper(), format);
  for (FieldDef& f : fields_)
    if (f.name.compare(field, Qt::CaseInsensitive) == 0) f.displayFormat = format;
}

// Switches the dataset to memory mode: openOrThrow then builds from these definitions and runs no
// query.
void Dataset::defineFields(const QList<FieldDef>& fields) {
  stored_ = fields;
  memory_ = true;
}

FieldDef Dataset::fieldFromColumn(const DbColumn& c) const {
  FieldDef f;
  f.name = c.name;
  if (c.isText()) {
    f.type = FieldType::Text;
    f.size = c.length;
  } else if (c.isInteger()) {
    f.type = FieldType::Integer;
  } else if (c.isFloat()) {
    f.type = FieldType::Float;
  } else if (c.isBlob()) {
    f.type = FieldType::Blob;
  } else {
    f.type = FieldType::Other;
  }
  // required mirrors the column's nullability, and the display format is found by uppercased name.
  f.required = !c.nullable;
  f.displayFormat = displayFormats_.value(c.name.toUpper());
  return f;
}

void Dataset::rebuildIndex() {
  // The per-spelling caches are cleared too, because field positions may have changed.
  index_.clear();
  names_.clear();
  recent_.clear();
  for (int i = 0; i < fields_.size(); ++i) {
    const QString key = fields_.at(i).name.toUpper();
    // When names repeat, the first field wins.
    if (!index_.contains(key)) index_.insert(key, i);
  }
}

void Dataset::calculate(int fromRow, int toRow) {
  // A negative or too-large toRow means the last row, so calculate(0) covers every row.
  if (toRow < 0 || toRow > int(rows_.size())) toRow = int(rows_.size());
  if (extras_.isEmpty() || fromRow >= toRow) return;
  // Lookup sources indexed once: key text -> first row.
  QList<QHash<QString, int>> lookupIndex;
  // For each extra field this works out once where its value goes; for a lookup it also builds a
  // map from key text to the first source row with that key.
  QList<int> lookupKeyField, lookupResult, targets;
  for (const Extra& e : extras_) {
    // A stored column of the same name is the field; the rule is not used.
    const int target = fieldIndex(e.def.name);
    // Set to -1 when a stored column already has the name, so calculate never overwrites data.
    targets.append(target >= 0 && fields_.at(target).kind == FieldKind::Data ? -1 : target);
    QHash<QString, int> idx;
    int result = -1;
    // A lookup whose source is null or closed gets no map, and its field stays empty.
    if (e.def.kind == FieldKind::Lookup && e.source && e.source->isOpen()) {
      result = e.source->fieldIndex(e.resultField);
      const int key = e.source->fieldIndex(e.sourceKey);
      if (key >= 0) {
        for (int r = 0; r < e.source->rowCount(); ++r) {
          const QString k = plainText(e.source->value(r, key));
          if (!idx.contains(k)) idx.insert(k, r);
        }
      }
    }
    lookupIndex.append(idx);
    lookupKeyField.append(fieldIndex(e.keyField));
    lookupResult.append(result);
  }
  for (int r = fromRow; r < toRow; ++r) {
    for (int i = 0; i < extras_.size(); ++i) {
      const Extra& e = extras_.at(i);
      const int target = targets.at(i);
      if (target < 0) continue;
      QVariant v;
      if (e.def.kind == FieldKind::Lookup) {
        const int key = lookupKeyField.at(i);
        if (key >= 0 && lookupResult.at(i) >= 0) {
          // Both sides are compared as plainText, so an integer 5 and a double 5.0 both match the
          // key "5".
          const auto found = lookupIndex.at(i).constFind(plainText(rows_[r].at(key)));
          if (found != lookupIndex.at(i).constEnd()) v = e.source->value(*found, lookupResult.at(i));
        }
      } else if (e.rule) {
        v = e.rule(DatasetRow(*this, r));
      }
      // Every live target is rewritten on each pass; it is left empty when the lookup misses or
      // there is no rule.
      rows_[r][target] = std::move(v);
    }
  }
}

void Dataset::fail(const QString& message) { lastError_ = message; }

bool Dataset::tryOpen(QString* error) {
  try {
    openOrThrow();
    return true;
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

Outcome Dataset::open() {
  QString error;
  if (tryOpen(&error)) return Outcome::Done();
  return Outcome::Refused(DatabaseErrorNotice(error));
}

void Dataset::openOrThrow() {
  // Opening an open dataset closes it first, which emits a reset.
  if (open_) close();
  lastError_.clear();
  if (memory_) {
    createDataSet();
    return;
  }
  try {
    if (!db_ || !db_->isConnected()) throw DbError(QStringLiteral("데이타베이스에 연결되어 있지 않습니다."));
    // Rows are read with room for the calculated and lookup fields.
    DbResult result = db_->query(sql(), params_, int(extras_.size()));
    // Emitted only after the query succeeds; a failed query leaves the dataset closed, with
    // lastError set, and the exception is rethrown.
    emit aboutToReset();
    fields_.clear();
    for (const DbColumn& c : result.columns) fields_.append(fieldFromColumn(c));
    const int dataCount = int(fields_.size());
    rebuildIndex();
    for (const Extra& e : extras_)
      if (!index_.contains(e.def.name.toUpper())) fields_.append(e.def);
    // A second rebuild also indexes the appended extras.
    rebuildIndex();
    rows_ = std::move(result.rows);
    // A calculated field named like a column of the result uses the column.
    if (fields_.size() != dataCount + extras_.size())
      for (auto& row : rows_) row.resize(fields_.size());
    open_ = true;
    calculate(0);
    // The first row becomes current. bof is set even when there are rows; eof is set only when
    // there are none.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit reset();
    emit currentRowChanged(current_);
  } catch (const DbError& e) {
    fail(e.message());
    // Rethrown after recording, so tryOpen and open can turn it into a message.
    throw;
  }
}

void Dataset::createDataSet() {
  emit aboutToReset();
  fields_ = stored_;
  // Every extra is appended, even one named like a stored field; fieldIndex then finds the stored
  // one first, and calculate leaves it alone.
  for (const Extra& e : extras_) fields_.append(e.def);
  rebuildIndex();
  rows_.clear();
  open_ = true;
  current_ = -1;
  bof_ = eof_ = true;
  emit reset();
  emit currentRowChanged(current_);
}

void Dataset::close() {
  if (!open_) return;
  emit aboutToReset();
  open_ = false;
  rows_.clear();
  // Releases the memory of a large result instead of keeping its capacity.
  rows_.shrink_to_fit();
  fields_.clear();
  index_.clear();
  names_.clear();
  recent_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  emit reset();
  emit currentRowChanged(current_);
}

QStringList Dataset::fieldNames() const {
  QStringList names;
  for (const FieldDef& f : fields_) names.append(f.name);
  return names;
}

int Dataset::fieldIndex(const QString& name) const {
  // Calculated fields and readers ask for the same few names over and over,
  // mostly in one spelling: each spelling is resolved once per open.
  for (const NameHit& hit : recent_)
    if (hit.name == name) return hit.field;
  int found;
  // A name found in names_ is still added to recent_, which replaces entries in turn once it holds
  // eight.
  const auto known = names_.constFind(name);
  if (known != names_.constEnd()) {
    found = *known;
  } else {
    found = index_.value(name.toUpper(), -1);
    names_.insert(QString(name.constData(), name.size()), found);  // a copy of its own
  }
  constexpr std::size_t kRecent = 8;
  if (recent_.size() < kRecent) {
    recent_.push_back({QString(name.constData(), name.size()), found});
  } else {
    recent_[recentNext_] = {QString(name.constData(), name.size()), found};
    recentNext_ = (recentNext_ + 1) % kRecent;
  }
  return found;
}

QVariant Dataset::value(int row, int field) const {
  // An out-of-range row or field gives an invalid QVariant.
  if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= rows_[row].size()) return QVariant();
  return rows_[row].at(field);
}

QVariant Dataset::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

QString Dataset::text(int row, const QString& field) const { return plainText(value(row, field)); }

QString Dataset::displayText(int row, int field) const {
  if (field < 0 || field >= fields_.size()) return QString();
  return FormatDisplay(value(row, field), fields_.at(field).displayFormat);
}

qint64 Dataset::integer(const QString& field) const { return DatasetRow(*this, current_).integer(field); }
double Dataset::number(const QString& field) const { return DatasetRow(*this, current_).number(field); }

void Dataset::setCurrentRow(int row) {
  if (rows_.empty()) {
    row = -1;
  } else {
    // Clamped to the table: -5 becomes 0, and a row past the end becomes the last.
    row = std::clamp(row, 0, int(rows_.size()) - 1);
  }
  bof_ = eof_ = false;
  // bof follows any move to row 0, but eof holds only for an empty table, so moving to the last
  // row does not set it; next() does.
  if (row <= 0) bof_ = true;
  if (rows_.empty()) eof_ = true;
  // On the same row the flags are updated but no signal is sent.
  if (row == current_) return;
  current_ = row;
  if (disabled_ > 0) {
    // While controls are disabled, the move is remembered and announced once by enableControls.
    movedWhileDisabled_ = true;
  } else {
    emit currentRowChanged(current_);
  }
}

void Dataset::next() {
  // At the last row, next() leaves the current row as it is and only sets eof.
  if (current_ + 1 >= int(rows_.size())) {
    eof_ = true;
    return;
  }
  setCurrentRow(current_ + 1);
}

void Dataset::prior() {
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  setCurrentRow(current_ - 1);
}

void Dataset::enableControls() {
  // The counter never goes below zero; the held-back signal is sent only when it reaches zero.
  if (disabled_ > 0) --disabled_;
  if (disabled_ == 0 && movedWhileDisabled_) {
    movedWhileDisabled_ = false;
    emit currentRowChanged(current_);
  }
}

bool Dataset::locate(const QString& field, const QString& text) {
  const int f = fieldIndex(field);
  if (!open_ || f < 0) return false;
  for (int r = 0; r < int(rows_.size()); ++r) {
    // Exact plainText comparison, case and spaces included; the first match wins.
    if (plainText(rows_[r].at(f)) == text) {
      setCurrentRow(r);
      return true;
    }
  }
  return false;
}

int Dataset::appendRecord(const QVariantMap& values) {
  // A closed dataset is first built as an empty table from stored_.
  if (!open_) createDataSet();
  QVector<QVariant> row(fields_.size());
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int f = fieldIndex(it.key());
    // Only stored fields take values; names of calculated or lookup fields, and unknown names, are
    // dropped.
    if (f >= 0 && fields_.at(f).kind == FieldKind::Data) row[f] = it.value();
  }
  const int at = int(rows_.size());
  // Announced as a full reset rather than a row insertion, so attached models rebuild.
  emit aboutToReset();
  rows_.push_back(std::move(row));
  calculate(at);
  emit reset();
  // Makes the new row current; currentRowChanged is emitted unless controls are disabled.
  setCurrentRow(at);
  return at;
}

void Dataset::setValue(int row, const QString& field, const QVariant& value) {
  const int f = fieldIndex(field);
  if (row < 0 || row >= int(rows_.size()) || f < 0) return;
  // Any field can be written here, but a calculated or lookup target of this row is overwritten by
  // the recalculation below.
  rows_[row][f] = value;
  // Calculated fields of this row follow; record numbers do not change.
  calculate(row, row + 1);
  emit rowChanged(row);
}

void Dataset::emptyDataSet() {
  if (!open_) return;
  emit aboutToReset();
  rows_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  emit reset();
  emit currentRowChanged(current_);
}

namespace {
const quint32 kFileMagic = 0x56445331;  // "VDS1"
}

bool Dataset::saveToFile(const QString& path, QString* error) const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  QList<int> stored;
  // Only stored fields are saved; calculated and lookup fields are rebuilt when the file is
  // loaded.
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_.at(i).kind == FieldKind::Data) stored.append(i);
  // Layout: magic, field count, each field's name, type, size, required flag and format, then the
  // row count and each row's stored values in field order.
  out << kFileMagic << qint32(stored.size());
  for (int i : stored) {
    const FieldDef& f = fields_.at(i);
    out << f.name << qint32(f.type) << qint32(f.size) << f.required << f.displayFormat;
  }
  out << qint64(rows_.size());
  for (const auto& row : rows_)
    for (int i : stored) out << row.at(i);
  // The file is written only when the whole stream encoded without error.
  return out.status() == QDataStream::Ok && WriteFileAtomically(path, bytes, error);
}

bool Dataset::loadFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QDataStream in(&file);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  qint32 count = 0;
  in >> magic >> count;
  // A negative count, or one over 1000, is rejected before any field is read.
  if (magic != kFileMagic || count < 0 || count > 1000) return false;
  QList<FieldDef> fields;
  for (int i = 0; i < count; ++i) {
    FieldDef f;
    qint32 type = 0, size = 0;
    in >> f.name >> type >> size >> f.required >> f.displayFormat;
    f.type = FieldType(type);
    f.size = size;
    fields.append(f);
  }
  qint64 rows = 0;
  in >> rows;
  // Stream errors during the field list surface here, as does a negative row count.
  if (in.status() != QDataStream::Ok || rows < 0) return false;
  std::vector<QVector<QVariant>> data;
  for (qint64 r = 0; r < rows; ++r) {
    QVector<QVariant> row(count);
    for (int i = 0; i < count; ++i) in >> row[i];
    if (in.status() != QDataStream::Ok) return false;
    data.push_back(std::move(row));
  }
  // Trailing bytes reject the file. Up to here only local variables have changed, so a rejected
  // file leaves the dataset as it was.
  if (!in.atEnd()) return false;
  // Loading switches the dataset to memory mode with the file's fields; createDataSet appends the
  // dataset's calculated and lookup fields, and they are computed once the rows are in.
  stored_ = fields;
  memory_ = true;
  createDataSet();
  // createDataSet already announced the empty table; this second reset pair covers the loaded
  // rows.
  emit aboutToReset();
  for (auto& row : data) {
    // Widens each row with empty slots for the appended extra fields.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
  }
  calculate(0);
  emit reset();
  first();
  return true;
}

bool LocateByText(Dataset* dataset, const QString& field, const QString& text) {
  if (!dataset || !dataset->isOpen() || !dataset->hasField(field)) return false;
  const int remembered = dataset->currentRow();
  // Controls stay disabled during the search, so a hit is announced once at enableControls, and a
  // miss puts back the row the search started from.
  dataset->disableControls();
  const bool found = dataset->locate(field, text);
  if (!found) dataset->setCurrentRow(remembered);
  dataset->enableControls();
  return found;
}

// ---------------------------------------------------------------- DatasetModel

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : DatasetModel(dataset, {}, parent) {}

DatasetModel::DatasetModel(Dataset* dataset, const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), ds_(dataset), columns_(columns) {
  // The dataset's reset pair maps straight onto the model's reset pair.
  connect(ds_, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
  connect(ds_, &Dataset::reset, this, [this] {
    // On every reset, the default column list is rebuilt from the dataset's current fields; it is
    // used when no columns were given.
    all_.clear();
    for (int i = 0; i < ds_->fieldCount(); ++i) all_.append(Column{ds_->field(i).name, ds_->field(i).name, {}});
    endResetModel();
  });
  connect(ds_, &Dataset::rowChanged, this,
          [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
  // Also filled now, for a dataset that is already open when the model is made.
  for (int i = 0; i < ds_->fieldCount(); ++i) all_.append(Column{ds_->field(i).name, ds_->field(i).name, {}});
}

void DatasetModel::setColumns(const QList<Column>& columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

// An empty column list means every field, in dataset order.
QList<DatasetModel::Column> DatasetModel::effectiveColumns() const { return columns_.isEmpty() ? all_ : columns_; }

int DatasetModel::columnOf(const QString& field) const {
  const QList<Column> cols = effectiveColumns();
  for (int i = 0; i < cols.size(); ++i)
    if (cols.at(i).field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int DatasetModel::fieldOfColumn(int column) const {
  const QList<Column>& cols = columns_.isEmpty() ? all_ : columns_;
  if (column < 0 || column >= cols.size()) return -1;
  // Columns name their fields and are resolved at each call, so a column whose field is missing
  // after a reopen shows nothing.
  return ds_->fieldIndex(cols.at(column).field);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
  // A closed dataset shows no rows, though its columns remain.
  return parent.isValid() || !ds_->isOpen() ? 0 : ds_->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int((columns_.isEmpty() ? all_ : columns_).size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int f = fieldOfColumn(index.column());
  if (f < 0) return QVariant();
  switch (role) {
    case Qt::DisplayRole: return ds_->displayText(index.row(), f);
    case Qt::EditRole: return ds_->value(index.row(), f);
    case Qt::TextAlignmentRole: {
      const Column& c = (columns_.isEmpty() ? all_ : columns_).at(index.column());
      // A column's own alignment wins; otherwise numeric fields align right and all others left.
      if (c.alignment) return QVariant::fromValue(c.alignment);
      const FieldType t = ds_->field(f).type;
      const bool number = t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
      return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default: return QVariant();
  }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    const QList<Column>& cols = columns_.isEmpty() ? all_ : columns_;
    if (section >= 0 && section < cols.size()) return cols.at(section).title;
  }
  // Row headers are 1-based record numbers.
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
  return QVariant();
}
