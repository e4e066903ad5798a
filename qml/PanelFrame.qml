import QtQuick 2.7

// The page's framed area: a rounded rectangle, the page's blue fading to a lighter blue,
// with a green rim. The device table and the details panel are drawn on it.
Rectangle {
    color: Theme.page
    border.color: Theme.frameBorder
    radius: Theme.frameRadius
    clip: true
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Theme.page
        }
        GradientStop {
            position: 1
            color: Qt.lighter(Theme.page)
        }
    }
}
