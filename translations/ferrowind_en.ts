<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>deleted category %1 and %n categories beneath it: %2 removed</source>
        <translation>
            <numerusform>deleted category %1 and %n category beneath it: %2 removed</numerusform>
            <numerusform>deleted category %1 and %n categories beneath it: %2 removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categories with %1, %2 transit rows, %3 pictures, %4 description files</source>
        <translation>
            <numerusform>%n category with %1, %2 transit rows, %3 pictures, %4 description files</numerusform>
            <numerusform>%n categories with %1, %2 transit rows, %3 pictures, %4 description files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description file(s)</source>
        <translation>
            <numerusform>%n description file</numerusform>
            <numerusform>%n description files</numerusform>
        </translation>
    </message>
</context>
</TS>
