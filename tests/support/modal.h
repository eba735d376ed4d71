#pragma once
// Drives modal dialogs in widget tests: the action runs on the next modal widget once it
// is shown, from inside its event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vrk1::testing {

inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

}  // namespace vrk1::testing
