// Where the initial-sound windows place their controls (twips, client area 12000 x 9000). The sample
// store's background pictures draw the loudspeakers and frames at the same places.
#pragma once

namespace Anlautlayout {

struct Ort {
    int links, oben, breite, hoehe;
};

// Both windows
constexpr Ort roboter{1785, 15, 1845, 2370};
constexpr Ort lblKind{9870, 225, 2010, 330};
constexpr Ort vMeter{10080, 585, 1635, 870};
constexpr Ort imgHebel{9435, 3990, 1890, 2850};
constexpr Ort imgNeu{10530, 3990, 765, 765};
constexpr Ort imgende{11250, 8010, 735, 990};
constexpr Ort imgSprecher[5] = {{}, {1560, 2520, 600, 675}, {3480, 2400, 675, 810}, {6120, 2460, 690, 765}, {8160, 2445, 645, 735}};

// Comparing initial sounds
constexpr Ort Bildauswahl[5] = {{}, {1785, 4470, 720, 720}, {3780, 4530, 720, 720}, {5880, 4515, 720, 720}, {7875, 4485, 720, 720}};
constexpr Ort vglKnopf[5] = {{}, {1485, 7515, 1050, 600}, {3525, 7500, 1050, 600}, {5565, 7500, 1050, 600}, {7515, 7485, 1050, 600}};
constexpr Ort vglGross{7560, 765, 1350, 1200};  // the capital at the top left of one cyan card
// The small letter in its lower right. Its label draws no background and reaches up to the card's top,
// so that it does not cut off an ascender ("b", "h") of the letter standing at its bottom.
constexpr Ort vglKlein{7860, 765, 1050, 1200};

// Letters by pictures: the letter and its picture on a card at the top, the buttons right under the speakers
constexpr Ort bibuKnopf[5] = {{}, {1335, 4200, 1050, 600}, {3330, 4200, 1050, 600}, {5940, 4200, 1050, 600}, {7935, 4200, 1050, 600}};
constexpr Ort bibuGross{3900, 5400, 2400, 1650};
constexpr Ort bibuKlein{5100, 5400, 1200, 1650};
constexpr Ort Image1{6600, 5325, 1800, 1800};
constexpr Ort speaker{8550, 5850, 720, 720};

}  // namespace Anlautlayout
