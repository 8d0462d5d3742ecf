/*
 * Each effect copies its input as RGB32 and either draws it through a QTransform onto a table- or
 * desk-coloured image of the same size, or rewrites each pixel's channels through Clamped. The
 * blur is two one-dimensional passes with a normalised kernel, the noise comes from a seeded
 * Mersenne Twister, and the JPEG step encodes and decodes in memory. Effects can be chained, since
 * each takes and returns a plain QImage.
 */
#include "reports/qt/sheet_degradation.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace veltora {
namespace {

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Draws `image` through `transform` onto the table, at the same size.
QImage Transformed(const QImage& image, const QTransform& transform) {
    // The table colour shows wherever the transformed sheet no longer covers the picture, such as
    // the corners after a rotation.
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(kTableColour);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), image);
    return result;
}

// Rounds to the nearest integer and keeps it in one 8-bit channel: 255.6 gives 255, -3 gives 0.
int Clamped(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

std::vector<double> GaussianKernel(double sigma) {
    // Three standard deviations each side and at least one tap: sigma 0.5 gives radius 2 (5 taps),
    // sigma 1.2 gives ceil(3.6) = 4 (9 taps).
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    for (int i = -radius; i <= radius; ++i)
        kernel[static_cast<std::size_t>(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    // Normalising to a sum of 1 keeps a flat area at its brightness after blurring.
    double sum = 0;
    for (const double weight : kernel) sum += weight;
    for (double& weight : kernel) weight /= sum;
    return kernel;
}

// One blur pass along rows (horizontal) or columns; samples beyond the edge repeat it.
QImage BlurPass(const QImage& source, const std::vector<double>& kernel, bool horizontal) {
    const int radius = static_cast<int>(kernel.size() / 2);
    const int width = source.width();
    const int height = source.height();
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            double red = 0, green = 0, blue = 0;
            for (int i = -radius; i <= radius; ++i) {
                // Clamping the index repeats the border pixel for taps beyond the edge, so edges
                // are not darkened.
                const int sx = horizontal ? std::clamp(x + i, 0, width - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + i, 0, height - 1);
                const QRgb pixel = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                const double weight = kernel[static_cast<std::size_t>(i + radius)];
                red += weight * qRed(pixel);
                green += weight * qGreen(pixel);
                blue += weight * qBlue(pixel);
            }
            out[x] = qRgb(Clamped(red), Clamped(green), Clamped(blue));
        }
    }
    return result;
}

}  // namespace

QImage TurnQuarter(const QImage& image, int degrees) {
    // Brings degrees into 0..359 even when negative, then rounds down to a multiple of 90: -90
    // gives 270, 100 gives 90.
    const int quarter = ((degrees % 360 + 360) % 360) / 90 * 90;
    if (quarter == 0) return Rgb32(image);
    // QImage::transformed sizes the result to hold the turned image, so width and height swap for
    // 90 and 270.
    return Rgb32(image).transformed(QTransform().rotate(quarter));
}

QImage RotateAboutCentre(const QImage& image, double degrees) {
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    QTransform transform;
    // Moving the centre to the origin, rotating and moving back turns about the centre; corners
    // turned out of the frame are cut off.
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return Transformed(Rgb32(image), transform);
}

QImage Keystone(const QImage& image, double farToNear) {
    const double width = image.width();
    const double height = image.height();
    // Width 1000 and ratio 0.8 give an inset of 100, so the top edge runs from 100 to 900 while
    // the bottom keeps the full width; the clamp at 0.05 keeps the top edge from vanishing.
    const double inset = width * (1 - std::clamp(farToNear, 0.05, 1.0)) / 2;
    const QPolygonF sheet({QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height)});
    const QPolygonF view({QPointF(inset, 0), QPointF(width - inset, 0), QPointF(width, height), QPointF(0, height)});
    QTransform transform;
    // When no transform maps the one quad onto the other, the image is only converted.
    if (!QTransform::quadToQuad(sheet, view, transform)) return Rgb32(image);
    return Transformed(Rgb32(image), transform);
}

QImage UnevenLight(const QImage& image, double falloff) {
    QImage result = Rgb32(image);
    const double width = result.width();
    const double height = result.height();
    const double reach = std::hypot(width / 2, height / 2);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // across is 0 at the top-left and nearly 1 at the bottom-right; fromCentre is 0 at the
            // centre and 1 at the corners.
            const double across = (x / width + y / height) / 2;
            const double fromCentre = std::hypot(x - width / 2, y - height / 2) / reach;
            // With falloff 0.4: the top-left corner gets 1 × 0.8 = 0.8, the centre 0.8 × 1 = 0.8,
            // the bottom-right about 0.6 × 0.8 = 0.48.
            const double light = (1 - falloff * across) * (1 - falloff / 2 * fromCentre * fromCentre);
            const QRgb pixel = line[x];
            line[x] = qRgb(Clamped(qRed(pixel) * light), Clamped(qGreen(pixel) * light), Clamped(qBlue(pixel) * light));
        }
    }
    return result;
}

QImage OnDesk(const QImage& image, double share, const QColor& desk) {
    // Share 0.8 on a 1000 × 800 image leaves the sheet 800 × 640 with 100 and 80 pixels of desk on
    // each side.
    const double scale = std::clamp(share, 0.05, 1.0);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-centre.x(), -centre.y());
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(desk);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), Rgb32(image));
    return result;
}

QImage ShadowEdge(const QImage& image, double along, double degrees, double depth, double softness) {
    QImage result = Rgb32(image);
    const double x0 = along * result.width();
    const double tilt = std::tan(degrees * M_PI / 180);
    const double fringe = std::max(softness, 1.0);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // The edge moves right by tan(degrees) pixels per row, so positive degrees lean its lower
        // end to the right.
        const double edge = x0 + tilt * y;
        for (int x = 0; x < result.width(); ++x) {
            // A ramp from 0 to 1 across `fringe` pixels centred on the edge, half shadow exactly
            // on it; the fringe of at least 1 pixel avoids dividing by zero.
            const double inShadow = std::clamp((x - edge) / fringe + 0.5, 0.0, 1.0);
            const double light = 1 - depth * inShadow;
            const QRgb pixel = line[x];
            line[x] = qRgb(Clamped(qRed(pixel) * light), Clamped(qGreen(pixel) * light), Clamped(qBlue(pixel) * light));
        }
    }
    return result;
}

QImage GaussianBlur(const QImage& image, double sigma) {
    // The negated test also sends NaN to the plain copy.
    if (!(sigma > 0)) return Rgb32(image);
    const std::vector<double> kernel = GaussianKernel(sigma);
    return BlurPass(BlurPass(Rgb32(image), kernel, true), kernel, false);
}

QImage AddNoise(const QImage& image, double sigma, std::uint32_t seed) {
    QImage result = Rgb32(image);
    if (!(sigma > 0)) return result;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, sigma);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // One draw per pixel in row order, shared by the three channels, so the same seed and
            // image size give the same offsets.
            const double offset = noise(random);
            const QRgb pixel = line[x];
            line[x] = qRgb(Clamped(qRed(pixel) + offset), Clamped(qGreen(pixel) + offset), Clamped(qBlue(pixel) + offset));
        }
    }
    return result;
}

QImage JpegRoundTrip(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding goes to a memory buffer, not a file; a failure in either direction gives a null
    // image.
    if (!image.save(&buffer, "JPG", std::clamp(quality, 1, 100))) return {};
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPG")) return {};
    return Rgb32(decoded);
}

}  // namespace veltora
