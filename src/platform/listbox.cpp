#include "platform/listbox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"
#include "platform/label.h"
#include "platform/language.h"

namespace ui {
namespace {

// The text of a row starts this far from the list's inner left edge.
constexpr int kRowIndent = 2;

// A row draws its text with a full-width character's box filling the row from its top, as the
// desktop the game was made for does; Qt's own rows centre a taller line box and lose the tops
// of the letters in 12-pixel rows.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Where the parts after the first start; none: one column.
  std::vector<int> columns;

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    if (selected) p->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    p->setFont(option.font);
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->setClipRect(option.rect);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QStringList parts = Parts(text);
    // In a language of letters, a letter whose ink rises above the character box (an accented
    // capital: "Échap") lowers the row's text as far as it needs and the row has room for below the
    // baseline. The Japanese rows stand as they always did.
    int ascent = FullWidthAscent(option.font);
    if (!CurrentLanguage().isJapanese()) {
      const QFontMetrics metrics(option.font);
      const int room = option.rect.height() - metrics.descent();
      ascent = std::max(ascent, std::min(-metrics.tightBoundingRect(text).top(), room));
    }
    const int baseline = option.rect.top() + ascent;
    for (qsizetype i = 0; i < parts.size(); ++i)
      p->drawText(QPoint(option.rect.left() + Start(i), baseline), parts[i]);
    p->restore();
  }

  // How far each part of the row's text reaches from the inner left edge, column by column.
  std::vector<int> reach(const QString& text, const QFont& font) const {
    const QFontMetrics metrics(font);
    const QStringList parts = Parts(text);
    std::vector<int> reach;
    for (qsizetype i = 0; i < parts.size(); ++i)
      reach.push_back(Start(i) + metrics.horizontalAdvance(parts[i]));
    return reach;
  }

 private:
  QStringList Parts(const QString& text) const {
    if (columns.empty()) return {text};
    // Parts past the last column stay with it.
    QStringList parts = text.split(u'\t');
    while (parts.size() > static_cast<qsizetype>(columns.size()) + 1)
      parts[parts.size() - 2] += u'\t' + parts.takeLast();
    return parts;
  }
  int Start(qsizetype part) const {
    return part == 0 ? kRowIndent : columns[static_cast<std::size_t>(part - 1)];
  }
};

RowDelegate* Rows(QListWidget* w) { return static_cast<RowDelegate*>(w->itemDelegate()); }

class ListWidget : public QListWidget {
 public:
  ListBox* owner = nullptr;

 protected:
  // A single-selection list keeps its selection under the keyboard: the keys only move it (Qt's
  // own list would clear it on Ctrl+Space).
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    const auto flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
      return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return flags;
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QModelIndex at = indexAt(e->position().toPoint());
    LayerAccess::pressedAt(*owner, at.isValid() ? at.row() : -1, FromQtButton(e->button()));
  }
  void mouseMoveEvent(QMouseEvent*) override {}
  void keyPressEvent(QKeyEvent* e) override {
    // Space does nothing to a single-selection list; Qt's would toggle the selection (with Ctrl)
    // or jump to the next row in a type-ahead search.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Select) {
      e->accept();
      return;
    }
    // Enter presses the mark the list's owner gave it (the toolkit's list would only report an
    // activation).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->accept();
      if (!e->isAutoRepeat()) LayerAccess::enterPressed(*owner);
      return;
    }
    const int before = owner->itemIndex();
    // With nothing selected, a key that moves through the list selects its first entry (End: its
    // last). The toolkit's list would move on from its cursor entry, which a keyboard focus sets
    // to the first entry unselected, and only when that focus has arrived: so Down gave the first
    // or the second entry by the timing of the window system, and a player on the keyboard
    // skipped the first entry (or, on the last one, selected none).
    const bool moves = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Home ||
                       e->key() == Qt::Key_End || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    if (moves && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && selectedItems().isEmpty() &&
        count() > 0) {
      e->accept();
      setCurrentRow(e->key() == Qt::Key_End ? count() - 1 : 0);
    } else {
      QListWidget::keyPressEvent(e);
    }
    if (owner->itemIndex() != before) LayerAccess::keySelected(*owner);
  }
};

ListWidget* W(const ListBox* l) { return static_cast<ListWidget*>(LayerAccess::widget(*l)); }

}  // namespace

ListBox::ListBox(Form& form, int left, int top, int width, int height) : WinControl(form, new ListWidget) {
  auto* w = W(this);
  w->owner = this;
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setUniformItemSizes(true);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  w->setFrameShape(QFrame::Box);
  w->setLineWidth(1);
  w->setItemDelegate(new RowDelegate(w));
  setBounds(left, top, width, height);
  setFont(form.font());
}

void ListBox::keepStart() {
  WinControl::keepStart();
  startSteps.push_back([this, items = items_, row = rowHeight_] {
    clear();
    rowHeight_ = row;
    for (const std::string& item : items) add(item);
    W(this)->setCurrentRow(-1);
    W(this)->scrollToTop();
  });
}

int ListBox::count() const { return static_cast<int>(items_.size()); }

const std::string& ListBox::item(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("list index out of bounds");
  return items_[static_cast<std::size_t>(index)];
}

void ListBox::add(const std::string& sjis) {
  items_.push_back(sjis);
  // A row shows one line of at most its width in pixels of characters, each at most four bytes
  // (two in Shift_JIS): the first bytes hold all of it, however long the item's name (the whole
  // name stays the item's).
  const std::size_t shownBytes = 4 * static_cast<std::size_t>(std::max(width(), 0) + 16);
  const QString shown = DecodeGame(std::string_view(sjis).substr(0, WholeCharacters(sjis, shownBytes)));
  auto* it = new QListWidgetItem(shown);
  it->setSizeHint(QSize(0, rowHeight_));
  if (!columns_.empty()) it->setData(Qt::AccessibleTextRole, QString(shown).replace(u'\t', u' '));
  W(this)->addItem(it);
}

void ListBox::remove(int index) {
  if (index < 0 || index >= count()) throw std::out_of_range("list index out of bounds");
  items_.erase(items_.begin() + index);
  const bool focused = widget()->hasFocus();
  delete W(this)->takeItem(index);
  if (!focused) return;
  // Departs: the reader's focus was left on an entry that is gone, and a screen reader said nothing
  // until Tab; it is told the focus anew, and an empty list passes it on.
  if (count() == 0)
    if (WinControl* next = nextInTabOrder(); next && next != this && next->visible()) {
      next->setFocus();
      return;
    }
  accessible::Refocus(*this);
}

void ListBox::clear() {
  items_.clear();
  W(this)->clear();
}

int ListBox::itemIndex() const {
  const auto selected = W(this)->selectedItems();
  return selected.isEmpty() ? -1 : W(this)->row(selected.first());
}

void ListBox::setItemIndex(int index) {
  auto* w = W(this);
  if (index < 0 || index >= count()) {
    w->clearSelection();
    w->setCurrentRow(-1);
    return;
  }
  w->setCurrentRow(index);
}

void ListBox::setRowHeight(int px) {
  rowHeight_ = px;
  auto* w = W(this);
  for (int i = 0; i < w->count(); ++i) w->item(i)->setSizeHint(QSize(0, px));
}

void ListBox::setColumns(std::vector<int> px) {
  columns_ = px;
  Rows(W(this))->columns = std::move(px);
  widget()->update();
}

std::vector<int> ListBox::widestEntry() const {
  auto* w = W(this);
  std::vector<int> widest(columns_.size() + 1, 0);
  for (int i = 0; i < w->count(); ++i) {
    const std::vector<int> reach = Rows(w)->reach(w->item(i)->text(), w->font());
    for (std::size_t part = 0; part < reach.size(); ++part)
      widest[part] = std::max(widest[part], reach[part]);
  }
  return widest;
}

void ListBox::setFont(const Font& f) { ShowInFont(*widget(), f, QPalette::Text); }

void ListBox::press(int row, MouseButton b) {
  // A real press and release on the row's middle (or the empty area below the rows), through the
  // same path as the player's mouse.
  auto* w = W(this);
  QPoint at;
  if (row >= 0 && row < count()) {
    w->scrollToItem(w->item(row));
    at = w->visualItemRect(w->item(row)).center();
  } else {
    const QRect last = count() > 0 ? w->visualItemRect(w->item(count() - 1)) : QRect();
    at = QPoint(w->viewport()->width() / 2, last.isValid() ? last.bottom() + 2 : 2);
    if (at.y() >= w->viewport()->height()) throw std::logic_error("the list has no empty area to press");
  }
  const Qt::MouseButton qb = ToQtButton(b);
  QMouseEvent down(QEvent::MouseButtonPress, at, w->viewport()->mapToGlobal(at), qb, qb, Qt::NoModifier);
  QCoreApplication::sendEvent(w->viewport(), &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, w->viewport()->mapToGlobal(at), qb, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(w->viewport(), &up);
}

void ListBox::keyDown(std::uint16_t key, bool ctrl) {
  const int qtKey = key == kKeyUp       ? Qt::Key_Up
                    : key == kKeyDown   ? Qt::Key_Down
                    : key == kKeyLeft   ? Qt::Key_Left
                    : key == kKeyRight  ? Qt::Key_Right
                    : key == kKeySpace  ? Qt::Key_Space
                    : key == kKeyReturn ? Qt::Key_Return
                                        : 0;
  if (qtKey == 0) return;
  const QString text = key == kKeySpace && !ctrl    ? QStringLiteral(" ")
                       : key == kKeyReturn && !ctrl ? QStringLiteral("\r")
                                                    : QString();
  QKeyEvent press(QEvent::KeyPress, qtKey, ctrl ? Qt::ControlModifier : Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, ctrl ? Qt::ControlModifier : Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget(), &release);
}

void ListBox::keySelected() {
  const InputGate input(InputKind::ListSelect, &form(), this, itemIndex());
  if (input && OnKeySelect) Guard(OnKeySelect);
}

void ListBox::enterPressed() {
  // As the mouse presses the mark, and only with an entry selected.
  if (enterPresses_ && itemIndex() >= 0) LayerAccess::pressedAsTheMouseCould(*enterPresses_);
}

void ListBox::pressedAt(int row, MouseButton b) {
  const InputGate input(InputKind::ListPress, &form(), this, row, static_cast<int>(b));
  if (!input) return;
  // Any button moves the selection to the pressed row; the empty area leaves it.
  if (row >= 0 && row < count()) W(this)->setCurrentRow(row);
  widget()->setFocus(Qt::MouseFocusReason);
  if (OnMouseDown) Guard([&] { OnMouseDown(b); });
}

}  // namespace ui
