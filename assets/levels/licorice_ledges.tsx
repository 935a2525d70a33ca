<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="licorice_ledges" tilewidth="16" tileheight="16" tilecount="44" columns="8">
 <image source="licorice_ledges_tiles.png" width="128" height="96" />
 <tile id="0">
  <properties>
   <property name="name" value="grass top" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="soil" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="grass top-left corner" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="grass top-right corner" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="soil left wall" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="soil right wall" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="soil ceiling" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="soil bottom-left corner" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="slope 45 up right" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,16 16,16 16,0" />
   </object>
  </objectgroup>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="slope 45 up left" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,0 16,16 0,16" />
   </object>
  </objectgroup>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="slope gentle up right low" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,16 16,16 16,8" />
   </object>
  </objectgroup>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="slope gentle up right high" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,16 16,16 16,0 0,8" />
   </object>
  </objectgroup>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="slope gentle up left high" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,0 16,8 16,16 0,16" />
   </object>
  </objectgroup>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="slope gentle up left low" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,8 16,16 0,16" />
   </object>
  </objectgroup>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="soil under slope 45 up right" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="soil bottom-right corner" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="platform left" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="6" />
  </objectgroup>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="platform middle" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="6" />
  </objectgroup>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="platform right" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="6" />
  </objectgroup>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="platform single" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="6" />
  </objectgroup>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="spikes up" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="8" width="16" height="8" />
  </objectgroup>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="spikes down" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="8" />
  </objectgroup>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="spikes on left wall" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="8" height="16" />
  </objectgroup>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="spikes on right wall" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="8" y="0" width="8" height="16" />
  </objectgroup>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="flower" />
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="name" value="tall grass tuft" />
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="name" value="candy cane" />
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="name" value="lollipop sign" />
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="name" value="marshmallow mushroom" />
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="name" value="arrow sign" />
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="name" value="bush left" />
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="name" value="bush right" />
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="name" value="soil under slope 45 up left" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="33">
  <properties>
   <property name="name" value="soil under gentle slope up right" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="34">
  <properties>
   <property name="name" value="soil under gentle slope up left" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="35">
  <properties>
   <property name="name" value="biscuit wall (background)" />
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="name" value="dark soil (background)" />
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="name" value="cotton candy puff" />
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="name" value="checkpoint flag" />
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="name" value="gumdrops" />
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="name" value="switch block on" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="41">
  <properties>
   <property name="name" value="switch block off" />
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16" />
  </objectgroup>
 </tile>
 <tile id="42">
  <properties>
   <property name="name" value="switch block on, away" />
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="name" value="switch block off, away" />
  </properties>
 </tile>
</tileset>
