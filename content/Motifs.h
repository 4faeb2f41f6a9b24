#pragma once

// Small motifs drawn as outlines, shared by the textures, frame tiles and patterns: hearts,
// stars, snowflakes, flowers and leaves, each centred on a point and sized by its width.

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace velmora::content {

// A heart `width` wide centred on `centre`, its tip down.
QPainterPath HeartPath(QPointF centre, double width);
// A star of `points` points with its first point straight up; the inner corners at `inner` times
// the outer radius.
QPainterPath StarPath(QPointF centre, double radius, int points = 5, double inner = 0.45,
                      double turn_degrees = 0);
// A flower of `petals` round petals around a centre, as one outline.
QPainterPath FlowerPath(QPointF centre, double radius, int petals = 5, double turn_degrees = 0);
// A holly leaf `length` long pointing along `angle_degrees`, its edges cut into spikes.
QPainterPath HollyLeafPath(QPointF base, double length, double angle_degrees);
// A six-armed snowflake drawn with the painter's pen, each arm with two pairs of branches.
void DrawSnowflake(QPainter& painter, QPointF centre, double radius, double turn_degrees = 0);

}  // namespace velmora::content
