// The program's icon: the program folder holds it at every size desktops ask for, drawn on a
// transparent ground, and every window carries it once the application has started.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QWidget>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/internal/access.h"

namespace {

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString IconFile(int size) { return QStringLiteral(RAKO_PROGRAM_DIR "/rako-%1.png").arg(size); }

TEST(IconTest, TheProgramFolderHoldsEverySize) {
  for (int size : kSizes) {
    const QImage icon(IconFile(size));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
    // The rounded corners let the desktop show through; the middle is drawn.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
}

TEST(IconTest, EveryWindowCarriesIt) {
  const ui::Application app("rako", {}, {});
  ui::Form form;
  const QIcon icon = ui::LayerAccess::widget(form)->windowIcon();
  for (int size : kSizes) EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  EXPECT_EQ(icon.pixmap(256).toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(IconFile(256)).convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
