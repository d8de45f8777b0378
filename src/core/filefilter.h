#pragma once
#include <QString>

// Turns a filter string of "|"-separated name and pattern pairs ended by "||",
// such as "Image Files (*.gif;*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*||", into
// the ";;"-separated form of QFileDialog ("Image Files (*.gif *.jpg);;All Files (*)").
QString FilterStringToQt(const QString &filter);
