// HistoryModel's strong guarantee: a row refused because memory ran out
// leaves no trace, and the next row is stored whole and alone. Memory
// running out is staged by this program's own operator new, which refuses
// every allocation while `refusing` is set.
#include <QtTest>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "window/history_model.h"

namespace {
bool refusing = false;
}

void* operator new(std::size_t size) {
  if (refusing) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

class HistoryModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows refused after every count from 1 to 64 stored rows meet the store
  // with its character buffer and its row index full or not, in every mix.
  void aRowRefusedForMemoryLeavesNoTrace() {
    for (int stored = 1; stored <= 64; ++stored) {
      HistoryModel history;
      std::vector<std::string> expected;  // oldest first
      for (int i = 0; i < stored; ++i) {
        expected.push_back(std::string(static_cast<size_t>(i % 3) * 5, ' ') + std::to_string(i));
        history.Append(expected.back());
      }
      refusing = true;
      bool refused = false;
      try {
        history.Append("99");
      } catch (const std::bad_alloc&) {
        refused = true;
      }
      refusing = false;
      if (!refused) expected.push_back("99");
      expected.push_back("7");
      history.Append("7");
      history.Publish();

      QCOMPARE(history.rowCount(), static_cast<int>(expected.size()));
      for (int row = 0; row < history.rowCount(); ++row) {
        QCOMPARE(history.RowText(row),
                 QString::fromStdString(expected[expected.size() - 1 - static_cast<size_t>(row)]));
      }
    }
  }

  void aRowPastTheLimitIsRefusedAndLeavesNoTrace() {
    HistoryModel history;
    history.SetRowLimit(2);
    history.Append("1");
    history.Append("2");
    QVERIFY_THROWS_EXCEPTION(std::length_error, history.Append("3"));
    history.SetRowLimit(3);
    history.Append("4");
    history.Publish();
    QCOMPARE(history.rowCount(), 3);
    QCOMPARE(history.RowText(0), QStringLiteral("4"));
    QCOMPARE(history.RowText(1), QStringLiteral("2"));
  }
};

QTEST_MAIN(HistoryModelTest)
#include "history_model_test.moc"
