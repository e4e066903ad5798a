import QtQuick 2.7

// Every text of the window: shown as the characters it holds, never read as markup. Host and
// model names come from any host that answers on the network, and the history from a file;
// a rich-text reading would restyle rows and fetch the images their tags name.
Text {
    textFormat: Text.PlainText
}
