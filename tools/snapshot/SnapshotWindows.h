#pragma once

#include <QDir>
#include <QStringList>
#include <QTextStream>

class QQmlEngine;

// Pictures of the application's own windows (welcome tour, settings), each over fakes, to PNG
// files named "window-<name>.png". Only the named ones when names is not empty; returns the
// number of failures.
int renderWindowSnapshots(QQmlEngine &engine, const QDir &out, const QStringList &names,
                          QTextStream &log);
// The names renderWindowSnapshots writes, for the tool's check of duplicate names.
QStringList windowSnapshotNames();
