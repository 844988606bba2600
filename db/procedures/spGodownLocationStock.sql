-- Stock of one godown by storage location and item: the movements booked to each bin, summed
-- (the bin stock table, which the movement triggers keep). Parameters:
-- :intGodownId, :intLocationID (0 = every location), :intItemID (0 = every item), :strBrandName (empty = every
-- brand), :strItemCategoryIDs (comma-joined, empty = every category), :OpeningStockYesNo (1 = opening stock
-- only), :NegativeStockYesNo (1 = negative stock only). Items whose stock at a location is nothing are left out.
WITH bins AS (
    SELECT b.LocationID, b.ItemID, b.OpeningStock, b.Stock, b.Value
    FROM MOiGodownBinStock b
    WHERE b.GodownID = CAST(:intGodownId AS INTEGER)
      AND (coalesce(CAST(:intLocationID AS INTEGER), 0) = 0 OR b.LocationID = CAST(:intLocationID AS INTEGER))
      AND (coalesce(CAST(:intItemID AS INTEGER), 0) = 0 OR b.ItemID = CAST(:intItemID AS INTEGER))
)
SELECT coalesce(l.lLocationName, '(no location)') AS LocationName, b.LocationID, i.ItemID, i.ItemCode,
       i.ItemDescription, i.Brand, i.Part_Code, c.CategoryNameDescription,
       CASE WHEN coalesce(CAST(:OpeningStockYesNo AS INTEGER), 0) = 1 THEN b.OpeningStock ELSE b.Stock END AS Stock,
       b.Value
FROM bins b
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN loiLocation l ON l.lLocationID = b.LocationID
WHERE (coalesce(:strBrandName, '') = '' OR i.Brand = :strBrandName)
  AND (coalesce(:strItemCategoryIDs, '') = '' OR ',' || :strItemCategoryIDs || ',' LIKE '%,' || i.ItemCategoryID || ',%')
  AND CASE WHEN coalesce(CAST(:OpeningStockYesNo AS INTEGER), 0) = 1 THEN b.OpeningStock <> 0
           WHEN coalesce(CAST(:NegativeStockYesNo AS INTEGER), 0) = 1 THEN b.Stock < 0
           ELSE b.Stock <> 0 END
ORDER BY LocationName, i.ItemCode
