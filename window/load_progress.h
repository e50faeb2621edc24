// LoadProgress: keeps the window alive while a long load runs.
//
// Report is the reader's progress callback. For the first `delay` it does
// nothing, so a quick load shows nothing; after that it shows a modal
// progress dialog (bytes read of the file's size) with a Cancel button,
// updates it now and then and lets the application handle its events, and
// returns false once Cancel has been pressed. The dialog goes with the
// object; the parent window must outlive it.
#ifndef TARVIK_WINDOW_LOAD_PROGRESS_H_
#define TARVIK_WINDOW_LOAD_PROGRESS_H_

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

class LoadProgress {
 public:
  static constexpr std::chrono::milliseconds kShowAfter{500};

  // `delay` is kShowAfter but in tests, which shorten it.
  LoadProgress(QWidget* parent, const QString& file_name,
               std::chrono::milliseconds delay = kShowAfter);
  ~LoadProgress();

  bool Report(uint64_t done, uint64_t size);

  // For tests: the dialog once shown, else null.
  QProgressDialog* dialog() const { return dialog_.get(); }

 private:
  QWidget* parent_;
  QString file_name_;
  std::chrono::milliseconds delay_;
  QElapsedTimer since_start_;
  QElapsedTimer since_update_;
  std::unique_ptr<QProgressDialog> dialog_;
};

#endif  // TARVIK_WINDOW_LOAD_PROGRESS_H_
