#include "platform/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/internal/access.h"
#include "platform/internal/qtsupport.h"
#include "platform/timer.h"

namespace ui {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& form) : form_(form) {}
  QEventLoop* loop = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window decides itself whether it closes: the close box goes through the same path as
    // a programmatic close.
    e->ignore();
    form_.close();
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) LayerAccess::activated(form_);
    if (e->type() == QEvent::Show && form_.OnShow && !showHandled) {
      showHandled = true;
      Guard(form_.OnShow);
    }
    if (e->type() == QEvent::Hide) showHandled = false;
    return QWidget::event(e);
  }

 public:
  bool showHandled = false;

 private:
  Form& form_;
};

namespace {

std::vector<Form*> modalStack;
std::function<void(Form&)> modalDriver;

}  // namespace

Form* ActiveModalForm() { return modalStack.empty() ? nullptr : modalStack.back(); }

void SetModalDriver(std::function<void(Form&)> driver) { modalDriver = std::move(driver); }

Form::Form() : widget_(std::make_unique<FormWidget>(*this)) {
  widget_->setAttribute(Qt::WA_QuitOnClose, false);
  widget_->setAutoFillBackground(true);
  setColor(color_);
  setCaption("");
}

Form::~Form() {
  // The components are members of the subclass and are gone by now.
  widget_.reset();
}

QWidget* Form::widget() const { return widget_.get(); }

void Form::setPosition(int left, int top) { widget_->move(left, top); }
int Form::left() const { return widget_->x(); }
int Form::top() const { return widget_->y(); }

void Form::setClientSize(int width, int height) {
  widget_->resize(width, height);
  if (widget_->minimumWidth() > 0 || widget_->maximumWidth() < QWIDGETSIZE_MAX)
    widget_->setFixedSize(width, height);
}

int Form::clientWidth() const { return widget_->width(); }
int Form::clientHeight() const { return widget_->height(); }

void Form::setCaption(const std::string& sjis) {
  caption_ = sjis;
  widget_->setWindowTitle(FromSjis(sjis));
}

void Form::setColor(Color c) {
  color_ = c;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ToQColor(c));
  widget_->setPalette(p);
}

void Form::setBorder(BorderKind kind) {
  Qt::WindowFlags flags = Qt::Window;
  switch (kind) {
    case BorderKind::Sizeable:
      widget_->setMinimumSize(0, 0);
      widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      break;
    case BorderKind::Single:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
      widget_->setFixedSize(widget_->size());
      break;
    case BorderKind::SingleNoSystem:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      widget_->setFixedSize(widget_->size());
      break;
  }
  widget_->setWindowFlags(flags);
}

void Form::show() {
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
}

void Form::hide() { widget_->hide(); }

bool Form::visible() const { return widget_->isVisible(); }

void Form::showModal() {
  if (modal_) throw std::logic_error("window is already shown modally");
  modal_ = true;
  closeRequested_ = false;
  widget_->setWindowModality(Qt::ApplicationModal);
  modalStack.push_back(this);
  show();
  struct Restore {
    Form& f;
    ~Restore() {
      modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), &f), modalStack.end());
      f.modal_ = false;
      f.widget_->loop = nullptr;
      f.hide();
      f.widget_->setWindowModality(Qt::NonModal);
    }
  } restore{*this};
  if (modalDriver) {
    auto driver = modalDriver;
    driver(*this);
    if (!closeRequested_ && !closed_) throw std::logic_error("the test driver left a modal window open");
    return;
  }
  if (closeRequested_) return;
  QEventLoop loop;
  widget_->loop = &loop;
  loop.exec(QEventLoop::DialogExec);
}

bool Form::requestClose() {
  if (OnClose) {
    try {
      OnClose();
    } catch (const std::exception& e) {
      ShowErrorBox(e.what());
      return false;
    }
  }
  return true;
}

void Form::close() {
  if (!requestClose()) return;
  if (main_) {
    closed_ = true;
    // Nothing of the game runs after this: no timer fires on what the closing freed.
    Clock::Halt();
    widget_->hide();
    // Ends the program's loop and every nested modal loop with it.
    QCoreApplication::exit(0);
    return;
  }
  if (modal_) {
    closeRequested_ = true;
    if (widget_->loop) widget_->loop->exit(0);
    return;
  }
  hide();
}

void Form::repaint() { widget_->repaint(); }

void Form::pressCloseBox() { widget_->close(); }

void Form::sendActivation() {
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(widget_.get(), &activate);
}

void Form::grabImage(const std::string& utf8Path) const {
  const QImage shot = widget_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (!shot.save(QString::fromStdString(utf8Path), "PNG"))
    throw std::runtime_error("cannot write the window's image to " + utf8Path);
}

void Form::activated() {
  // A window behind a modal one takes no input, and is not activated either.
  Form* top = ActiveModalForm();
  if (top && top != this) return;
  if (OnActivate) Guard(OnActivate);
}

void Form::addControl(Control* c, bool windowed) {
  QWidget* w = LayerAccess::widget(*c);
  if (windowed) {
    if (!firstWindowed_) firstWindowed_ = w;
    w->raise();
  } else if (firstWindowed_) {
    w->stackUnder(firstWindowed_);
  } else {
    w->raise();
  }
  controls_.push_back(c);
}

void Form::removeControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (firstWindowed_ == LayerAccess::widget(*c)) firstWindowed_ = nullptr;
  tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
}

void Form::finishLayout() {
  std::vector<WinControl*> order;
  for (Control* c : controls_)
    if (auto* w = dynamic_cast<WinControl*>(c); w && w->tabOrder() >= 0) order.push_back(w);
  std::stable_sort(order.begin(), order.end(),
                   [](WinControl* a, WinControl* b) { return a->tabOrder() < b->tabOrder(); });
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(LayerAccess::widget(*order[i - 1]), LayerAccess::widget(*order[i]));
  tabOrder_ = order;
}

}  // namespace ui
