#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The names a synthetic shop is made of: handset makers with their models,
// categories, accessory kinds and the people the shop deals with.
namespace cellstore::shopgen {

enum class HandsetKind { Smart, Feature, Tablet };

struct ModelInfo {
    int company; // index into companies()
    QString name;
    HandsetKind kind;
    qint64 baseCost; // whole money units, the cheapest storage variant
};

struct AccessoryKind {
    QString name;
    int category;  // index into categories()
    bool perModel; // named after a model ("Galaxy A15 Silicone Cover") or a maker only
    qint64 cost;
};

const QStringList& companies();
const std::vector<ModelInfo>& models();
// Handset categories first (smart phone, feature phone, tablet), then accessory ones.
const QStringList& categories();
int categoryOf(HandsetKind kind);
const std::vector<AccessoryKind>& accessoryKinds();

const QStringList& storageVariants();
const QStringList& colours();

const QStringList& firstNames();
const QStringList& lastNames();
const QStringList& cities();
const QStringList& streets();

} // namespace cellstore::shopgen
