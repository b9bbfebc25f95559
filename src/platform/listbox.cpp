#include "platform/listbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/qtsupport.h"

namespace ui {
namespace {

class ListWidget : public QListWidget {
 public:
  ListBox* owner = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    const QModelIndex at = indexAt(e->position().toPoint());
    // Any button moves the selection to the pressed row; the empty area leaves it.
    if (at.isValid()) setCurrentRow(at.row());
    const MouseButton b = FromQtButton(e->button());
    setFocus(Qt::MouseFocusReason);
    owner->pressed(b);
  }
  void mouseMoveEvent(QMouseEvent*) override {}
  void keyPressEvent(QKeyEvent* e) override {
    const int before = owner->itemIndex();
    QListWidget::keyPressEvent(e);
    if (owner->itemIndex() != before) owner->keySelected();
  }
};

ListWidget* W(const ListBox* l) { return static_cast<ListWidget*>(l->widget()); }

}  // namespace

ListBox::ListBox(Form& form, int left, int top, int width, int height)
    : WinControl(form, new ListWidget) {
  auto* w = W(this);
  w->owner = this;
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setUniformItemSizes(true);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  w->setFrameShape(QFrame::Box);
  w->setLineWidth(1);
  setBounds(left, top, width, height);
  setFont(form.font());
}

int ListBox::count() const { return static_cast<int>(items_.size()); }

const std::string& ListBox::item(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("list index out of bounds");
  return items_[static_cast<std::size_t>(index)];
}

void ListBox::add(const std::string& sjis) {
  items_.push_back(sjis);
  auto* it = new QListWidgetItem(FromSjis(sjis));
  it->setSizeHint(QSize(0, rowHeight_));
  W(this)->addItem(it);
}

void ListBox::remove(int index) {
  if (index < 0 || index >= count()) throw std::out_of_range("list index out of bounds");
  items_.erase(items_.begin() + index);
  delete W(this)->takeItem(index);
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

void ListBox::setFont(const Font& f) {
  auto* w = widget();
  w->setFont(ToQFont(f));
  QPalette p = w->palette();
  p.setColor(QPalette::Text, ToQColor(f.color));
  w->setPalette(p);
}

void ListBox::press(int row, MouseButton b) {
  if (row >= 0 && row < count()) W(this)->setCurrentRow(row);
  pressed(b);
}

void ListBox::keyDown(std::uint16_t key) {
  const int qtKey = key == kKeyUp     ? Qt::Key_Up
                    : key == kKeyDown ? Qt::Key_Down
                    : key == kKeyLeft ? Qt::Key_Left
                    : key == kKeyRight ? Qt::Key_Right
                                       : 0;
  if (qtKey == 0) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QCoreApplication::sendEvent(widget(), &press);
}

void ListBox::keySelected() {
  if (OnKeySelect) Guard(OnKeySelect);
}

void ListBox::pressed(MouseButton b) {
  if (OnMouseDown) Guard([&] { OnMouseDown(b); });
}

}  // namespace ui
