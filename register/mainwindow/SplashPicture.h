#pragma once
// The register's start-up picture, drawn in code: fields of seed crops under a
// summer sky, with room at the bottom right for the title and subtitle.

#include <QImage>

namespace dunra
{

QImage registerSplashPicture();

} // namespace dunra
