-- Prices of the items a godown keeps (every godown when :intGodownId is 0), with the godown's stock.
-- Parameters: :intGodownId, :strCategoryId (comma-joined ids, empty for all), :ItemID (0 = every item),
-- :strBrand (one brand name, empty for all).
SELECT g.GodownID, g.GodownName, i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.Part_Code,
       i.ItemCategoryID, c.CategoryNameDescription, i.CostPrice,
       CASE WHEN d.SellingPrice > 0 THEN d.SellingPrice ELSE i.SellingPrice END AS SellingPrice,
       coalesce((SELECT sum(st.Stock) FROM MOiGodownBinStock st WHERE st.GodownID = d.GodownID AND st.ItemID = d.ItemID), 0)
           AS Stock
FROM aGodownDetail d
JOIN aGodown g ON g.GodownID = d.GodownID
JOIN aItem i ON i.ItemID = d.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE (coalesce(CAST(:intGodownId AS INTEGER), 0) = 0 OR d.GodownID = CAST(:intGodownId AS INTEGER))
  AND (coalesce(:strCategoryId, '') = ''
       OR ',' || replace(:strCategoryId, ' ', '') || ',' LIKE '%,' || i.ItemCategoryID || ',%')
  AND (coalesce(CAST(:ItemID AS INTEGER), 0) = 0 OR i.ItemID = CAST(:ItemID AS INTEGER))
  AND (trim(coalesce(:strBrand, '')) = '' OR i.Brand = trim(:strBrand))
ORDER BY g.GodownName, c.CategoryNameDescription, i.ItemCode
