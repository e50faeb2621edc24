#include "window/load_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// The bar counts thousandths of the file, so any size fits its int range.
constexpr int kSteps = 1000;
// Events are handled this often while the dialog shows: the user sees
// a live window and Cancel answers at once, at little cost to the read.
constexpr qint64 kUpdateMilliseconds = 40;

QString Mebibytes(uint64_t bytes) {
  return QString::number(static_cast<double>(bytes) / (1 << 20), 'f', 1);
}

}  // namespace

LoadProgress::LoadProgress(QWidget* parent, const QString& file_name,
                           std::chrono::milliseconds delay)
    : parent_(parent), file_name_(file_name), delay_(delay) {
  since_start_.start();
}

LoadProgress::~LoadProgress() = default;

bool LoadProgress::Report(uint64_t done, uint64_t size) {
  if (!dialog_) {
    if (since_start_.elapsed() < delay_.count()) return true;
    dialog_ = std::make_unique<QProgressDialog>(parent_);
    dialog_->setWindowTitle(file_name_);
    dialog_->setRange(0, kSteps);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->show();
  } else if (since_update_.isValid() && since_update_.elapsed() < kUpdateMilliseconds) {
    return true;
  }
  since_update_.start();
  const uint64_t shown = std::min(done, size);
  dialog_->setLabelText(QCoreApplication::translate("LoadProgress", "%1: %2 / %3 MiB")
                            .arg(file_name_, Mebibytes(shown), Mebibytes(size)));
  dialog_->setValue(size == 0 ? kSteps : static_cast<int>(shown * kSteps / size));
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}
