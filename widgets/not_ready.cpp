/*
 * Wires actions and buttons to an information box with kNotReadyText, shown through Ui so an
 * installed test interaction receives it.
 */
#include "widgets/not_ready.h"

#include <QAbstractButton>
#include <QAction>

#include "widgets/interaction.h"

void ShowNotReady() { ShowInfo(kNotReadyText); }

void ConnectNotReady(QAction* item, QAbstractButton* button) {
  if (item) QObject::connect(item, &QAction::triggered, item, [] { ShowNotReady(); });
  if (button) QObject::connect(button, &QAbstractButton::clicked, button, [] { ShowNotReady(); });
}
