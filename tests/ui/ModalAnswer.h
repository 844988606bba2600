#pragma once
// Answers a modal window from inside its own event loop. The window is looked for every few milliseconds;
// one that never comes, or that is still open a while after its answer, fails the test and is closed, so
// a missing or unexpected dialog ends the test instead of hanging the suite.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace hq::ui::test {

class ModalAnswer {
  public:
    using Find = std::function<QWidget*()>;
    using Answer = std::function<void(QWidget*)>;

    // Answers the active modal widget.
    explicit ModalAnswer(Answer answer, int timeoutMs = 5000)
        : ModalAnswer([] { return QApplication::activeModalWidget(); }, std::move(answer), timeoutMs) {}

    ModalAnswer(Find find, Answer answer, int timeoutMs = 5000)
        : find_(std::move(find)), answer_(std::move(answer)), timeoutMs_(timeoutMs) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }

    ~ModalAnswer() {
        timer_.stop();
        if (!answered_) ADD_FAILURE() << "no modal window came to answer";
    }

    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const { return answered_; }

  private:
    void poll() {
        if (!answered_) {
            if (QWidget* w = find_(); w && w->isVisible()) {
                answered_ = true;
                window_ = w;
                clock_.restart();
                answer_(w);
            } else if (clock_.elapsed() > timeoutMs_) {
                timer_.stop();  // the destructor reports it
            }
            return;
        }
        if (!window_ || !window_->isVisible()) {
            timer_.stop();
            return;
        }
        if (clock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "the modal window was still open after its answer; closed";
            if (auto* dialog = qobject_cast<QDialog*>(window_.data()))
                dialog->reject();
            else
                window_->close();
            timer_.stop();
        }
    }

    Find find_;
    Answer answer_;
    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    QPointer<QWidget> window_;
    bool answered_ = false;
};

}  // namespace hq::ui::test
