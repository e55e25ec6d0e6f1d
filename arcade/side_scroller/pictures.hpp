// The side-scroller's sprites, painted by code in one style: flat colours inside a dark ink outline,
// a light top highlight. Characters face right unpainted (the boss faces left).
#pragma once

namespace tessalo::arcade::side_scroller {

void registerSideScrollerPictures();

}  // namespace tessalo::arcade::side_scroller
