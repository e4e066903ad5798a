import QtQuick 2.7

Rectangle {
    id: rectangleMain
    color: "#5B8DB6"
}
