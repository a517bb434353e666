#pragma once
// The register's grids show their column titles alike: bold, blue, left-aligned.

class QHeaderView;

namespace dunra
{

void styleGridTitles(QHeaderView *titles);

} // namespace dunra
